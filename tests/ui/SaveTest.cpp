// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <thread>

#include "shared/Descriptor.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/FailingRemoval.h"
#include "tests/support/Files.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SaveDialogDriver.h"
#include "tests/support/ScratchHome.h"
#include "tests/support/ScratchMount.h"
#include "ui/forms/Unit2.h"
#include "ui/save/SaveDialog.h"
#include "ui/textbox/Memo.h"

namespace {

// Every file below `root`, so that anything written there shows.
QStringList FilesUnder(const QString& root) {
  QStringList files;
  QDirIterator entries(root, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) files << entries.next();
  files.sort();
  return files;
}

// Reads from a pipe until its writer has come and gone. The empty string,
// or what went wrong; a writer that never comes is waited for a minute.
QString ReadUntilEnd(int fd, QByteArray& received) {
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 60000) != 1) return QStringLiteral("no writer came to the pipe");
    char chunk[4096];
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) received.append(chunk, got);
    if (got == 0 && (ready.revents & POLLHUP)) return {};
    if (got < 0 && errno != EAGAIN) return QStringLiteral("reading the pipe failed");
  }
}

}  // namespace

// Save to file through the real file dialog, with outcomes checked on disk.
class TSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Every test saves in a folder of its own. The folders stay until the
    // end, because the file dialog starts where the previous one ended.
    folder_ = std::make_unique<QTemporaryDir>(runFolder_.filePath("test-XXXXXX"));
    folder_->setAutoRemove(false);
    QDir::setCurrent(folder_->path());
    form_ = std::make_unique<TForm2>();
    form_->ShowCodeWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  void cleanup() {
    form_.reset();
    QDir::setCurrent(QDir::tempPath());
    folder_.reset();
  }

  // First of all tests: the first dialog of the process. The toolkit's dialog
  // would open where its settings file says the last run left off, and write
  // the folders visited there; the program keeps nothing between runs.
  void firstDialogOpensInTheWorkingFolderAndKeepsNoHistory() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY(QDir().mkpath(config));
    const QString settings = config + "/QtProject.conf";
    const QByteArray seeded = "[FileDialog]\nhistory=file://" + runFolder_.path().toUtf8() +
                              "\nlastVisited=file://" + runFolder_.path().toUtf8() + "\n";
    QVERIFY(WriteFile(settings, seeded));
    const QStringList homeBefore = FilesUnder(QDir::homePath());

    form_->AddCodeLine("x");
    const TDialogSeen seen = RunSaveDialog({"doorpage"});
    QCOMPARE(seen.Name, QString("doorpage"));
    QCOMPARE(QDir(seen.Folder), QDir(folder_->path()));
    QCOMPARE(ReadFile(folder_->filePath("doorpage.html")), QByteArray("x\r\n"));
    form_.reset();  // the toolkit's dialog would write its settings as it goes
    QCOMPARE(ReadFile(settings), seeded);
    QCOMPARE(FilesUnder(QDir::homePath()), homeBefore);
  }

  void savesExactlyTheCodeAreaText_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    // clang-format off
    QTest::newRow("CR LF and UTF-8") << QStringList{"<HTML>", "Café 中文", ""} << QByteArray("<HTML>\r\nCaf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87\r\n\r\n");
    QTest::newRow("no-break space kept") << QStringList{QString("a\u00A0b")} << QByteArray("a\xc2\xa0" "b\r\n");
    QTest::newRow("empty area, empty file") << QStringList{} << QByteArray();
    // clang-format on
  }

  void savesExactlyTheCodeAreaText() {
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    for (const QString& line : lines) form_->AddCodeLine(line.toStdString());
    const QString path = folder_->filePath("page.html");
    Save(path);
    QCOMPARE(ReadFile(path), bytes);
    QCOMPARE(FolderEntries(folder_->path()), QStringList{"page.html"});
  }

  void savesTheTextAsEdited() {
    form_->AddCodeLine("<HTML>");
    TMemo* code = form_->findChild<TMemo*>("Memo2");
    code->setFocus();
    code->Model().MoveCaret(code->Model().Size(), false);
    QTest::keyClicks(code, "edited");
    QTest::keyClick(code, Qt::Key_Return);
    const QString path = folder_->filePath("page.html");
    Save(path);
    QCOMPARE(ReadFile(path), QByteArray("<HTML>\r\nedited\r\n"));
  }

  void replacesALongerFileAndKeepsItsPermissions() {
    const QString path = folder_->filePath("page.html");
    QVERIFY(WriteFile(path, QByteArray(10000, 'o')));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    form_->AddCodeLine("short");
    Save(path);
    QCOMPARE(ReadFile(path), QByteArray("short\r\n"));
    // The user bits mirror the owner's for the running user; compare the rest.
    const auto modeBits = ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(QFile::permissions(path) & modeBits,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  }

  void savesUnderTheLongestNameTheFolderAllows() {
    form_->AddCodeLine("x");
    const QString path = folder_->filePath(QString(250, 'n') + ".html");
    Save(path);
    QCOMPARE(ReadFile(path), QByteArray("x\r\n"));
  }

  void savingThroughASymbolicLinkWritesItsTargetAndKeepsTheLink() {
    const QString target = folder_->filePath("real.html");
    const QString link = folder_->filePath("link.html");
    QVERIFY(WriteFile(target, "old"));
    QVERIFY(QFile::link(target, link));
    form_->AddCodeLine("new");
    Save(link);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadFile(target), QByteArray("new\r\n"));
  }

  void proposesDoorpageFirstThenTheLastConfirmedPath() {
    form_->AddCodeLine("x");
    // Go to the folder, then confirm the proposed name as it stands.
    const TDialogSeen first = RunSaveDialog({folder_->path(), "doorpage"});
    QCOMPARE(first.Name, QString("doorpage"));
    const QString completed = folder_->filePath("doorpage.html");
    QCOMPARE(Dialog()->FileName, completed);
    QCOMPARE(ReadFile(completed), QByteArray("x\r\n"));

    const TDialogSeen second = RunSaveDialog({});  // cancel
    QCOMPARE(second.Name, QString("doorpage.html"));
    QCOMPARE(QDir(second.Folder), QDir(folder_->path()));
    QCOMPARE(Dialog()->FileName, completed);

    QVERIFY(QDir(folder_->path()).mkdir("other"));
    const QString other = folder_->filePath("other/page.html");
    RunSaveDialog({other});
    QCOMPARE(Dialog()->FileName, other);
    const TDialogSeen third = RunSaveDialog({});
    QCOMPARE(third.Name, QString("page.html"));
    QCOMPARE(QDir(third.Folder), QDir(folder_->filePath("other")));
  }

  void cancellingWritesNothingAndShowsNothing() {
    form_->AddCodeLine("x");
    const TShownBox box = CaptureMessageBox([&] { RunSaveDialog({}); });
    QVERIFY(!box.Shown);
    QCOMPARE(FolderEntries(folder_->path()), QStringList{});
    QCOMPARE(Dialog()->FileName, QString("doorpage"));
    QTRY_COMPARE(QApplication::focusWidget(), SaveButton());
  }

  void typeListHoldsHtmlAlone() {
    const TDialogSeen seen = RunSaveDialog({});
    QCOMPARE(seen.Types, QStringList{"Html"});
  }

  void dialogStandsCentredAThirdOfTheWayDown() {
    const TDialogSeen seen = RunSaveDialog({});
    const QRect monitor = form_->screen()->geometry();
    QCOMPARE(seen.Frame.left(), monitor.left() + (monitor.width() - seen.Frame.width()) / 2);
    QCOMPARE(seen.Frame.top(), monitor.top() + (monitor.height() - seen.Frame.height()) / 3);
  }

  // Every failure keeps the old file byte for byte, leaves nothing behind,
  // shows its message and leaves the window as it was.
  void failuresNeverLoseTheOldFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");  // %1: the chosen path
    // clang-format off
    QTest::newRow("missing folder") << "missing folder" << "Cannot create file \"%1\". No such file or directory.";
    QTest::newRow("folder removed after the dialog") << "folder removed" << "Cannot create file \"%1\". No such file or directory.";
    QTest::newRow("folder as target") << "folder as target" << "Cannot create file \"%1\". Is a directory.";
    QTest::newRow("folder name too long") << "folder name too long" << "Cannot create file \"%1\". File name too long.";
    QTest::newRow("file name too long") << "file name too long" << "Cannot create file \"%1\". File name too long.";
    QTest::newRow("missing folder, tried again from another working folder") << "missing folder, again elsewhere" << "Cannot create file \"%1\". No such file or directory.";
    QTest::newRow("read-only file, also for the superuser") << "read-only file" << "Cannot create file \"%1\". Permission denied.";
    QTest::newRow("read-only filesystem") << "read-only filesystem" << "Cannot create file \"%1\". Read-only file system.";
    // A small page fits the write buffer, so its failure shows only when the
    // buffer is flushed; a large one fails in the write itself.
    QTest::newRow("full filesystem, small page") << "full filesystem" << "Stream write error.";
    QTest::newRow("full filesystem, large page") << "full filesystem" << "Stream write error.";
    // clang-format on
  }

  void failuresNeverLoseTheOldFile() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QByteArray oldBytes = "the old page";
    TScratchMount mount(64);
    QString base = folder_->path();
    QString path = base + "/page.html";
    std::function<void()> betweenDialogAndWrite;

    if (kind.startsWith("missing folder")) {
      path = base + "/missing/page.html";
    } else if (kind == "folder removed") {
      // The folder is there while the dialog runs and gone when the file is
      // written; it must not come back.
      base = folder_->filePath("gone");
      path = base + "/page.html";
      QVERIFY(QDir().mkdir(base));
      betweenDialogAndWrite = [base] { QDir(base).removeRecursively(); };
    } else if (kind == "folder as target") {
      betweenDialogAndWrite = [path] { QDir().mkdir(path); };
    } else if (kind == "folder name too long") {
      path = base + u'/' + QString(300, 'n') + "/page.html";
    } else if (kind == "file name too long") {
      path = base + u'/' + QString(300, 'n') + ".html";
    } else if (kind == "read-only file") {
      QVERIFY(WriteFile(path, oldBytes));
      QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else {
      if (!mount.IsMounted()) QSKIP("Mounting a tmpfs is not permitted here");
      base = mount.Path();
      path = base + "/page.html";
      QVERIFY(WriteFile(path, oldBytes));
      if (kind == "read-only filesystem") mount.MakeReadOnly();
      if (kind == "full filesystem") mount.Fill("filler");
    }
    const bool hadOldFile = QFileInfo(path).isFile();
    const QStringList entriesBefore = FolderEntries(base);
    const bool largePage = QByteArray(QTest::currentDataTag()).contains("large");
    for (int i = 0; i < (largePage ? 500 : 3); ++i) form_->AddCodeLine(std::string(80, 'p'));
    const QString textBefore = form_->CodeText();

    const TShownBox box =
        CaptureMessageBox([&] { SaveAs(SaveButton(), path, betweenDialogAndWrite); });

    QVERIFY(box.Shown);
    QCOMPARE(box.Text, message.contains("%1") ? message.arg(path) : message);
    if (hadOldFile) QCOMPARE(ReadFile(path), oldBytes);
    if (kind != "folder as target") QCOMPARE(FolderEntries(base), entriesBefore);
    if (kind == "folder removed") QVERIFY(!QFileInfo::exists(base));
    QCOMPARE(Dialog()->FileName, path);
    QCOMPARE(form_->CodeText(), textBefore);
    QVERIFY(form_->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), SaveButton());

    if (kind.endsWith("again elsewhere")) {
      // The failed path, confirmed again as proposed from a working folder
      // where the same path read as relative exists: the same path fails
      // again, and nothing is written where the user never chose.
      QTemporaryDir elsewhere;
      QVERIFY(QDir(elsewhere.path()).mkpath(QFileInfo(path).path().mid(1)));
      QDir::setCurrent(elsewhere.path());
      const TShownBox again = CaptureMessageBox([&] { RunSaveDialog({""}); });
      QCOMPARE(again.Text, message.arg(path));
      QCOMPARE(FilesUnder(elsewhere.path()), QStringList{});
      QCOMPARE(Dialog()->FileName, path);
    }
  }

  // A named pipe is written into, never replaced, and never holds the
  // window: without a reader the save fails at once, with a reader that
  // takes nothing it fails once nothing has gone through for a few seconds,
  // and with one that reads, the page goes through whole.
  void namedPipeNeverHoldsTheWindow_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("message");  // %1: the pipe's path; empty for success
    // clang-format off
    QTest::newRow("no reader") << "none" << "Cannot create file \"%1\". No program is reading from the pipe.";
    QTest::newRow("a reader that takes nothing") << "idle" << "Stream write error.";
    QTest::newRow("a reader") << "reading" << "";
    // clang-format on
  }

  void namedPipeNeverHoldsTheWindow() {
    QFETCH(QString, reader);
    QFETCH(QString, message);
    const QString path = folder_->filePath("pipe.html");
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    // More than a pipe holds, so that the writer has to wait for the reader.
    for (int i = 0; i < 2000; ++i) form_->AddCodeLine(std::string(80, 'p'));
    const TDescriptor readEnd(
        reader == "none" ? -1 : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK));
    QByteArray received;
    QString readFailure;
    std::thread reading;
    if (reader == "reading")
      reading = std::thread([&] { readFailure = ReadUntilEnd(readEnd.Get(), received); });

    const TShownBox box = CaptureMessageBox([&] { SaveAs(SaveButton(), path); });
    if (reading.joinable()) reading.join();

    QCOMPARE(box.Text, message.isEmpty() ? QString() : message.arg(path));
    QVERIFY2(readFailure.isEmpty(), qPrintable(readFailure));
    if (reader == "reading") QCOMPARE(received, form_->PageFileBytes());
    struct stat status {};
    QVERIFY2(::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode),
             "the pipe is still a pipe");
  }

  // A page of the user's own, in a folder the user cannot write (a web root,
  // say): no file can be made beside it, so it is written over in place,
  // keeping its owner and mode.
  void replacesInPlaceInAFolderTheUserCannotWrite() {
    const QString locked = folder_->filePath("locked");
    const QString path = locked + "/page.html";
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    QVERIFY(MakePageOfNobodyInLockedFolder(locked, path, QByteArray(1000, 'o'), *nobody));
    form_->AddCodeLine("new");

    const TShownBox box = CaptureMessageBox([&] {
      RunSaveDialog({path}, [&] { ActAs(nobody); });
      ActAsRoot();
    });
    if (actingFailed_) QSKIP("Acting as an unprivileged user is not permitted here");
    QVERIFY2(!box.Shown, qPrintable(box.Text));
    QCOMPARE(ReadFile(path), QByteArray("new\r\n"));
    const QFileInfo page(path);
    QCOMPARE(page.ownerId(), nobody->pw_uid);
    QCOMPARE(page.groupId(), nobody->pw_gid);
    QCOMPARE(FolderEntries(locked), QStringList{"page.html"});
  }

  // Written in place, and then the copy of the old page cannot be removed
  // (a broken disk, which stops the superuser too): the page is saved, and
  // a warning box names the copy, which holds the old page whole.
  void warnsOfACopyOfTheOldPageThatCannotBeRemoved() {
    const QString locked = folder_->filePath("locked");
    const QString path = locked + "/page.html";
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    QVERIFY(MakePageOfNobodyInLockedFolder(locked, path, "the old page", *nobody));
    form_->AddCodeLine("new");

    TShownBox box;
    {
      const TRemovalFailure brokenDisk(EIO);
      box = CaptureMessageBox([&] {
        RunSaveDialog({path}, [&] { ActAs(nobody); });
        ActAsRoot();
      });
      if (actingFailed_) QSKIP("Acting as an unprivileged user is not permitted here");
      QCOMPARE(brokenDisk.Failed(), 1);
    }
    QCOMPARE(ReadFile(path), QByteArray("new\r\n"));
    QCOMPARE(box.Icon, QMessageBox::Warning);
    QCOMPARE(box.Title, QString("Rivurido"));
    const QRegularExpression warning(
        "^The page is saved, but the copy of the old page in "
        "\"(/var/tmp/rivurido-\\w{6}-page\\.html)\" "
        "could not be removed: Input/output error\\.$");
    const QRegularExpressionMatch named = warning.match(box.Text);
    QVERIFY2(named.hasMatch(), qPrintable(box.Text));
    QCOMPARE(ReadFile(named.captured(1)), QByteArray("the old page"));
    QVERIFY(QFile::remove(named.captured(1)));
    QTRY_COMPARE(QApplication::focusWidget(), SaveButton());
  }

  // Memory runs out for the page's text while saving: the error box says so,
  // the old file stays, and the next save works.
  void outOfMemoryKeepsTheOldFileAndTheNextSaveWorks() {
    const QString path = folder_->filePath("page.html");
    QVERIFY(WriteFile(path, "the old page"));
    // Many short lines: only the few on screen are laid out, so the first
    // large request for memory is the save's own.
    const std::string line(60, 'p');
    {
      const auto update = form_->CodeUpdate();
      for (int i = 0; i < 20000; ++i) form_->AddCodeLine(line);
    }

    TShownBox box;
    {
      TAllocationFailure noLargeBlocks(1 << 20);
      box = CaptureMessageBox([&] { SaveAs(SaveButton(), path); });
      QVERIFY(noLargeBlocks.Happened());
    }
    QCOMPARE(box.Text, QString("Out of memory."));
    QCOMPARE(ReadFile(path), QByteArray("the old page"));
    QCOMPARE(FolderEntries(folder_->path()), QStringList{"page.html"});
    QTRY_COMPARE(QApplication::focusWidget(), SaveButton());

    Save(path);
    QCOMPARE(ReadFile(path), QByteArray::fromStdString(line + "\r\n").repeated(20000));
  }

 private:
  // A page owned by `user` in a folder that only root may write, on a path
  // that everyone may walk.
  bool MakePageOfNobodyInLockedFolder(const QString& locked, const QString& path,
                                      const QByteArray& content, const passwd& user) {
    if (!QDir().mkdir(locked)) return false;
    for (const QString& open : {runFolder_.path(), folder_->path(), locked}) {
      if (!QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther)) {
        return false;
      }
    }
    return WriteFile(path, content) &&
           ::chown(QFile::encodeName(path).constData(), user.pw_uid, user.pw_gid) == 0;
  }

  // Saving as an unprivileged user: only the effective ids change, so that
  // the test can become root again.
  void ActAs(const passwd* user) {
    actingFailed_ = ::setegid(user->pw_gid) != 0 || ::seteuid(user->pw_uid) != 0;
  }
  void ActAsRoot() { QVERIFY(::seteuid(0) == 0 && ::setegid(0) == 0); }

  TSaveDialog* Dialog() { return form_->findChild<TSaveDialog*>("SaveDialog1"); }
  QPushButton* SaveButton() { return form_->findChild<QPushButton*>("Button2"); }

  void Save(const QString& path) {
    const TShownBox box = CaptureMessageBox([&] { SaveAs(SaveButton(), path); });
    QVERIFY2(!box.Shown, qPrintable(box.Text));
  }

  TDialogSeen RunSaveDialog(const QStringList& entries, std::function<void()> afterDialog = {}) {
    return DriveSaveDialog(SaveButton(), entries, afterDialog);
  }

  bool actingFailed_ = false;
  QTemporaryDir runFolder_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<TForm2> form_;
};

int main(int argc, char** argv) { return RunWithScratchHome<TSaveTest>(argc, argv); }

#include "SaveTest.moc"
