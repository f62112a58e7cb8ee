// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/save/LargePage.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchMount.h"

namespace {

// How many saves are killed on each path; RIVURIDO_KILL_RUNS asks for more.
int Runs() {
  bool given = false;
  const int runs = qEnvironmentVariableIntValue("RIVURIDO_KILL_RUNS", &given);
  return given && runs > 0 ? runs : 100;
}

// Where the writer keeps the old page while it writes over it in place.
constexpr char BackupFolder[] = "/var/tmp";

}  // namespace

// A save killed at a random moment, over and over: the target is always the
// old page or the new one, whole, and no part of a page is left beside it;
// written in place, it may also be short, and then the old page is whole in
// its copy. A smoke test: where the kills land depends on the machine's
// load, so it only counts them; crash-points.sh stops the save at each of
// its steps.
class TKillDuringSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A filesystem of known kind, not whatever the temporary folder lies on.
    if (mount_.IsMounted()) {
      folder_ = mount_.Path();
    } else {
      QVERIFY(scratch_.isValid());
      folder_ = scratch_.path();
    }
    // A folder that only root may write, so that nobody's page in it is
    // written in place; its name tells this run's copies in /var/tmp apart.
    QVERIFY(QDir(folder_).mkdir("locked"));
    QVERIFY(::chmod(QFile::encodeName(folder_).constData(), 0755) == 0);
    name_ = QStringLiteral("kill-%1.html").arg(QCoreApplication::applicationPid());
    oldPage_ = LargePage('o');
    newPage_ = LargePage('n');
  }

  void cleanup() {
    for (const QString& copy : Backups()) QFile::remove(copy);
  }

  void killedAtAnyMomentLeavesTheOldPageOrTheNewWhole_data() {
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("replaced by a new file") << false;
    QTest::newRow("written in place") << true;
  }

  void killedAtAnyMomentLeavesTheOldPageOrTheNewWhole() {
    QFETCH(bool, inPlace);
    const QString folder = inPlace ? folder_ + "/locked" : folder_;
    target_ = folder + u'/' + name_;
    asNobody_ = inPlace;
    if (inPlace && !CanActAsNobody()) QSKIP("Running as nobody is not permitted here");
    const std::chrono::microseconds saveTime = TypicalSaveTime();
    const int runs = Runs();
    int killedWhileSaving = 0;
    int killedJustBeforeTheRename = 0;
    int killedWithAShortPage = 0;
    for (int run = 0; run < runs; ++run) {
      QVERIFY(PutOldPage());
      QProcess writer;
      StartSaving(writer);
      // Anywhere in the save, and now and then just after it.
      const auto delay = std::chrono::microseconds(
          QRandomGenerator::global()->bounded(qint64{saveTime.count() * 5 / 4 + 1}));
      std::this_thread::sleep_for(delay);
      writer.kill();
      QVERIFY(writer.waitForFinished(30000));
      if (writer.exitStatus() == QProcess::NormalExit) {
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
      }
      if (writer.readAllStandardOutput() != "saved\n") ++killedWhileSaving;

      const QByteArray onDisk = ReadFile(target_);
      const QStringList copies = Backups();
      QVERIFY2(copies.size() <= 1, qPrintable(copies.join(", ")));
      for (const QString& copy : copies) {
        QVERIFY2(ReadFile(copy) == oldPage_, qPrintable("not the old page whole: " + copy));
      }
      if (onDisk != oldPage_ && onDisk != newPage_) {
        // Written in place, a kill after the cut leaves the start of a
        // page, never one page followed by the other, and the copy.
        QVERIFY2(inPlace && (newPage_.startsWith(onDisk) || oldPage_.startsWith(onDisk)) &&
                     copies.size() == 1,
                 qPrintable(QString("run %1: the target is neither page whole").arg(run)));
        ++killedWithAShortPage;
      }
      for (const QString& copy : copies) QFile::remove(copy);
      QStringList others = FolderEntries(folder);
      others.removeOne(name_);
      others.removeOne("locked");
      if (others.isEmpty()) continue;
      // The one moment no save can close: the finished page has just been
      // given a name of its own beside the target, to be renamed over it,
      // because the system cannot put a file without a name in place of one
      // with a name. Killed there, the target is still the old page and the
      // new one lies complete beside it; any other leftover is a fault.
      const QString other = folder + u'/' + others.constFirst();
      QVERIFY2(others.size() == 1 && others.constFirst().startsWith("rivurido-") &&
                   others.constFirst().endsWith(".tmp") && onDisk == oldPage_ &&
                   ReadFile(other) == newPage_,
               qPrintable(QString("run %1 left: %2").arg(run).arg(others.join(", "))));
      ++killedJustBeforeTheRename;
      QVERIFY(QFile::remove(other));
    }
    qInfo(
        "%d saves: %d killed while saving, %d of them just before the final rename, %d with a "
        "short page, %d finished before the kill",
        runs, killedWhileSaving, killedJustBeforeTheRename, killedWithAShortPage,
        runs - killedWhileSaving);
  }

 private:
  bool CanActAsNobody() {
    return QProcess::execute("setpriv",
                             {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "true"}) == 0;
  }

  // The old page at the target, nobody's own where nobody saves.
  bool PutOldPage() {
    return WriteFile(target_, oldPage_) &&
           (!asNobody_ || QProcess::execute("chown", {"nobody:nogroup", target_}) == 0);
  }

  QStringList Backups() const {
    QStringList copies;
    for (const QString& entry :
         QDir(BackupFolder).entryList({"rivurido-" + QString(6, u'?') + u'-' + name_})) {
      copies << QString(BackupFolder) + u'/' + entry;
    }
    return copies;
  }

  void StartSaving(QProcess& writer) {
    if (asNobody_) {
      writer.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                               QStringLiteral(RIVURIDO_PAGE_WRITER), target_});
    } else {
      writer.start(QStringLiteral(RIVURIDO_PAGE_WRITER), {target_});
    }
    QVERIFY(writer.waitForStarted(30000));
    QVERIFY(writer.waitForReadyRead(30000));
    QCOMPARE(writer.readLine(), QByteArray("saving\n"));
  }

  // The middle of a few saves left to finish, timed from "saving" to
  // "saved": the span the kills are spread over.
  std::chrono::microseconds TypicalSaveTime() {
    std::vector<qint64> times;
    for (int i = 0; i < 5; ++i) {
      if (!PutOldPage()) return {};
      QProcess writer;
      StartSaving(writer);
      QElapsedTimer timer;
      timer.start();
      writer.waitForReadyRead(30000);
      times.push_back(timer.nsecsElapsed() / 1000);
      writer.waitForFinished(30000);
      if (ReadFile(target_) != newPage_) return {};
    }
    std::sort(times.begin(), times.end());
    return std::chrono::microseconds(times[times.size() / 2]);
  }

  // Old page, new page and the save's own copy, with room to spare.
  TScratchMount mount_{48 * 1024};
  QTemporaryDir scratch_;
  QString folder_;
  QString name_;
  QString target_;
  bool asNobody_ = false;
  QByteArray oldPage_;
  QByteArray newPage_;
};

QTEST_GUILESS_MAIN(TKillDuringSaveTest)
#include "KillDuringSaveTest.moc"
