// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/controls/EditMenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMenu>

#include "ui/controls/Edit.h"

// Builds the context menu of a single-line box; the menu is a child of the box and deletes itself
// on close. Each entry goes through the add helper, which labels it, names it, gives it a theme
// icon if the theme has one, and connects it to a call on the box. Enabled states are read from
// the box's text model once, when the menu is built.
QMenu* CreateEditMenu(TEdit* edit) {
  auto* menu = new QMenu(edit);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto add = [edit, menu](const QString& text, const char* name, const char* icon,
                                QKeySequence::StandardKey key, bool enabled, auto action) {
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    // A tab before the shortcut puts it in the menu's shortcut column; Delete has no standard key,
    // so its label stays bare.
    QAction* item = menu->addAction(shortcut.isEmpty() ? text : text + u'\t' + shortcut);
    item->setObjectName(QLatin1String(name));
    const QIcon themed = QIcon::fromTheme(QLatin1String(icon));
    if (!themed.isNull()) item->setIcon(themed);
    item->setEnabled(enabled);
    QObject::connect(item, &QAction::triggered, edit, action);
  };
  const TTextModel& model = edit->Model();
  const bool selected = model.HasSelection();
  add(TEdit::tr("&Undo"), "edit-undo", "edit-undo", QKeySequence::Undo, model.CanUndo(),
      [edit] { edit->undo(); });
  add(TEdit::tr("&Redo"), "edit-redo", "edit-redo", QKeySequence::Redo, model.CanRedo(),
      [edit] { edit->redo(); });
  menu->addSeparator();
  add(TEdit::tr("Cu&t"), "edit-cut", "edit-cut", QKeySequence::Cut, selected,
      [edit] { edit->cut(); });
  add(TEdit::tr("&Copy"), "edit-copy", "edit-copy", QKeySequence::Copy, selected,
      [edit] { edit->copy(); });
  add(TEdit::tr("&Paste"), "edit-paste", "edit-paste", QKeySequence::Paste,
      !QGuiApplication::clipboard()->text().isEmpty(), [edit] { edit->paste(); });
  add(TEdit::tr("Delete"), "edit-delete", "edit-delete", QKeySequence::UnknownKey, selected,
      [edit] {
        if (edit->hasFocus()) QGuiApplication::inputMethod()->reset();
        edit->Model().RemoveSelection();
      });
  menu->addSeparator();
  // Select All is disabled when the selection spans the whole value, e.g. from 0 to 5 in a value
  // of 5 characters.
  const bool allSelected =
      selected && model.SelectionEnd() - model.SelectionStart() == model.Size();
  add(TEdit::tr("Select All"), "select-all", "edit-select-all", QKeySequence::SelectAll,
      model.Size() > 0 && !allSelected, [edit] { edit->selectAll(); });
  return menu;
}
