// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/Files.h"
#include "tests/support/StartedWindows.h"
#include "ui/textbox/Edit.h"
#include "ui/textbox/Memo.h"

namespace {

// What one run of rivurido-page wrote to standard output.
struct TRun {
  // Status is the exit code after a normal exit and -1 after a crash, so a crashed run can never
  // compare equal to the expected status 0.
  int Status = -1;
  QByteArray Out;
  QByteArray Err;
};

// Starts rivurido-page with the arguments, writes the input to its standard input and then closes
// that input, so a run that reads "-" sees end of file instead of waiting. It waits with no time
// limit and reads both output channels only after the process has ended.
TRun RunCommand(const QStringList& arguments, const QByteArray& input) {
  QProcess process;
  process.start(RIVURIDO_PAGE_PROGRAM, arguments);
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(-1);
  // After a crash, exitCode() is not a code the program chose, so it is reported as -1.
  const bool exited = process.exitStatus() == QProcess::NormalExit;
  return {exited ? process.exitCode() : -1, process.readAllStandardOutput(),
          process.readAllStandardError()};
}

}  // namespace

// rivurido-page against the real windows: for the same inputs it writes,
// to standard output and through -o, exactly the page text that Build puts
// into the code area, which is also what Save to file writes.
class TSameAsBuildTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls init before each data row and cleanup after it, so each row types into windows
  // from a new StartWindows call.
  void init() { QVERIFY(StartWindows(windows_)); }
  void cleanup() { windows_ = {}; }

  // Each row must show the command and the windows agreeing. Every line break that a box holds as
  // LF may reach the command as CR LF, a lone CR or LF, and must come out the same.
  void theCommandWritesThePageThatBuildShows_data() {
    // What is typed into the four boxes (LF for Enter in the description),
    // and the command line for the same page. "{file}" in it names a file
    // holding `description`; standard input holds the same bytes.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("description");

    // clang-format off
    QTest::newRow("no options, empty boxes") << "" << "" << "" << "" << QStringList{} << QByteArray();
    QTest::newRow("ordinary") << "Cheap flights" << "http://example.com/" << "flights, cheap" << "Fly for less.\nEvery day." << QStringList{"--title", "Cheap flights", "--url", "http://example.com/", "--keywords", "flights, cheap", "--description", "Fly for less.\nEvery day."} << QByteArray();
    // The --name=value form keeps leading and trailing spaces and markup exactly as typed.
    QTest::newRow("markup, quotes and spaces, with =") << "  a\"b&c<d>  " << "\"><" << "&amp;" << "   " << QStringList{"--title=  a\"b&c<d>  ", "--url=\"><", "--keywords=&amp;", "--description=   "} << QByteArray();
    // A value that starts with a dash, right after its option, is taken as the value and not as
    // another option.
    QTest::newRow("values that look like options") << "-o" << "--help" << "-" << "--version" << QStringList{"--title", "-o", "--url", "--help", "--keywords", "-", "--description", "--version"} << QByteArray();
    QTest::newRow("unicode") << QString("Café\u00A0中文") << QString("http://例え.jp") << QString("naïve") << QString("ü\nß\u05D0") << QStringList{"--title", QString("Café\u00A0中文"), "--url", QString("http://例え.jp"), "--keywords", QString("naïve"), "--description", QString("ü\r\nß\u05D0")} << QByteArray();
    // Each break kind becomes one LF: "\r" gives one, "\r\n" gives one, "\n\r" gives two, and
    // "\r\r\n" gives two, which turns the argument into the typed "a\nb\nc\nd\n\ne\n\n".
    QTest::newRow("inline line breaks of every kind") << "" << "" << "" << "a\nb\nc\nd\n\ne\n\n" << QStringList{"--description", "a\rb\r\nc\nd\n\re\r\r\n"} << QByteArray();
    QTest::newRow("description file with every kind of line break") << "T" << "" << "" << "one\ntwo\nthree\nfour\n\nfive\n\n" << QStringList{"--title", "T", "--description-file", "{file}"} << QByteArray("one\rtwo\r\nthree\nfour\n\rfive\r\r\n");
    // Standard input carries the description bytes for every row, but only this row's "-" makes
    // the command read them.
    QTest::newRow("description on standard input, breaks at the start only") << "" << "" << "" << "\n\nstarts with breaks" << QStringList{"--description-file", "-"} << QByteArray("\r\n\rstarts with breaks");
    QTest::newRow("empty description file") << "" << "" << "" << "" << QStringList{"--description-file", "{file}"} << QByteArray();
    QTest::newRow("long values") << QString(40000, 'x') << QString(3000, 'u') << QString(2000, 'k') << QString(4000, 'd') + "\n\nend" << QStringList{"--title", QString(40000, 'x'), "--url", QString(3000, 'u'), "--keywords", QString(2000, 'k'), "--description-file", "{file}"} << QByteArray(4000, 'd') + "\n\nend";
    // clang-format on
  }

  // Builds the page in the windows first, then checks that both command forms produce those same
  // bytes.
  void theCommandWritesThePageThatBuildShows() {
    QFETCH(QString, title);
    QFETCH(QString, url);
    QFETCH(QString, keywords);
    QFETCH(QString, typed);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, description);
    Edit("Edit1")->SetText(title);
    Edit("Edit2")->SetText(url);
    Edit("Edit3")->SetText(keywords);
    windows_.Form1->findChild<TMemo*>("Memo1")->SetText(typed);
    // Clicking Button1 runs Build, which fills Form2's code area with the page.
    QTest::mouseClick(windows_.Form1->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    const QByteArray shown = windows_.Form2->CodeText().toUtf8();
    // Save to file must write exactly what the code area shows.
    QCOMPARE(windows_.Form2->PageFileBytes(), shown);

    // The description file is written for every row, and the path is filled in only where an
    // argument holds "{file}".
    const QString descriptionFile = folder_.filePath("description.txt");
    QFile file(descriptionFile);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(description) == description.size());
    file.close();
    // replaceInStrings works inside each argument, and here every "{file}" is a whole argument.
    arguments.replaceInStrings("{file}", descriptionFile);

    const TRun toOutput = RunCommand(arguments, description);
    // Standard error is compared before the status, so a failing row shows the program's own
    // message.
    QCOMPARE(toOutput.Err, QByteArray());
    QCOMPARE(toOutput.Status, 0);
    QCOMPARE(toOutput.Out, shown);

    const QString page = folder_.filePath("page.html");
    const TRun toFile = RunCommand(arguments + QStringList{"-o", page}, description);
    QCOMPARE(toFile.Err, QByteArray());
    QCOMPARE(toFile.Status, 0);
    // With -o the page goes only to the file, so standard output must stay empty.
    QCOMPARE(toFile.Out, QByteArray());
    QCOMPARE(ReadFile(page), shown);
  }

 private:
  TEdit* Edit(const char* name) { return windows_.Form1->findChild<TEdit*>(name); }

  // One folder serves every row, and each row overwrites description.txt and page.html.
  QTemporaryDir folder_;
  TWindows windows_;
};

QTEST_MAIN(TSameAsBuildTest)
#include "SameAsBuildTest.moc"
