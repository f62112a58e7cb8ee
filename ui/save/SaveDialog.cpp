// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/save/SaveDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QSettings>

#include "ui/geometry/CentredIn.h"
#include "ui/geometry/PlaceFrame.h"
#include "ui/report/ModalFocus.h"
#include "ui/window/EventHook.h"

namespace {

// "Html|*.html" in the toolkit's form: "Html (*.html)", from which it takes
// the patterns.
QStringList NameFilters(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' '));
  }
  return filters;
}

// The toolkit's file dialog, except that it returns any name the user
// confirms. It would keep a name longer than the folder allows to itself,
// with no word of why; the save then tries it and the error box says why.
class TFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo(files.constFirst()).isDir()) return QDialog::accept();
    QFileDialog::accept();  // a folder: the dialog goes into it
  }
};

// Proposes an absolute path exactly. The toolkit's dialog cannot open in a
// folder that does not exist and would then take such a path as relative to
// the folder it opens in; so it opens in the nearest folder that exists and
// proposes the rest of the path from there.
void Propose(QFileDialog& dialog, const QString& path) {
  QFileInfo folder(QFileInfo(path).absolutePath());
  if (QFileInfo(path).isRelative() || folder.isDir()) return dialog.selectFile(path);
  while (!folder.isDir() && !folder.isRoot()) folder.setFile(folder.absolutePath());
  dialog.setDirectory(folder.absoluteFilePath());
  dialog.selectFile(QDir(folder.absoluteFilePath()).relativeFilePath(path));
}

// The program keeps nothing between runs. The toolkit's file dialog would
// keep the folders visited, and read them back, in its settings in the home
// folder; its settings go to a place that can hold none.
void KeepNoDialogHistory() {
  for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
      QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
    }
  }
}

}  // namespace

TSaveDialog::TSaveDialog(QObject* owner) : QObject(owner) {}

bool TSaveDialog::Execute() {
  if (NextFileName) {
    const QString chosen = NextFileName();
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    return true;
  }
  const TModalFocus focus;
  QWidget* owner = focus.Window();
  KeepNoDialogHistory();
  TFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // An existing file is replaced without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The type list reads as the descriptions do ("Html"); the toolkit would
  // add each pattern to its entry.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = NameFilters(Filter);
  dialog.setNameFilters(filters);
  if (FilterIndex >= 1 && FilterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[FilterIndex - 1]);
  }
  dialog.setDefaultSuffix(DefaultExt.startsWith(u'.') ? DefaultExt.mid(1) : DefaultExt);
  if (!InitialDir.isEmpty()) dialog.setDirectory(InitialDir);
  if (!Title.isEmpty()) dialog.setWindowTitle(Title);
  dialog.setSizeGripEnabled(EnableSizing);
  Propose(dialog, FileName);
  // In the middle of the active window's monitor from left to right and a
  // third of the way down, by its outer frame, once the dialog has set itself up.
  const QPointer<QScreen> screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  WhenShown(&dialog, [screen](QWidget* shown) {
    if (!screen) return;
    const QRect monitor = screen->geometry();
    PlaceFrame(shown, [monitor](const QSize& frame) { return CentredIn(monitor, frame, 3); });
  });

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = dialog.selectedFiles().constFirst();
  FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return true;
}
