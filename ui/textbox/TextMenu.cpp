// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/TextMenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "ui/text/TextModel.h"

QMenu* CreateTextMenu(QWidget* box, const TTextModel& model, bool selectAll,
                      const TTextMenuActions& actions) {
  auto* menu = new QMenu(box);
  // Named as the toolkit names its own boxes' edit menus.
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  // The menu deletes itself once closed, so the caller need not delete it and each opening builds
  // a new one.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Adds one item whose label is followed by a tab and the native shortcut, e.g. "&Copy" then
  // Ctrl+C; UnknownKey gives an empty shortcut, so Delete keeps its bare label. A themed icon is
  // set only where the theme has one, and the box as the connection's context stops the action
  // once the box is destroyed.
  const auto add = [box, menu](const QString& text, const char* name, const char* icon,
                               QKeySequence::StandardKey key, bool enabled,
                               const std::function<void()>& action) {
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* item = menu->addAction(shortcut.isEmpty() ? text : text + u'\t' + shortcut);
    item->setObjectName(QLatin1String(name));
    const QIcon themed = QIcon::fromTheme(QLatin1String(icon));
    if (!themed.isNull()) item->setIcon(themed);
    item->setEnabled(enabled);
    QObject::connect(item, &QAction::triggered, box, action);
  };
  // Read once, it enables Cut, Copy and Delete alike.
  const bool selected = model.HasSelection();
  add(QMenu::tr("&Undo"), "edit-undo", "edit-undo", QKeySequence::Undo, model.CanUndo(),
      actions.Undo);
  add(QMenu::tr("&Redo"), "edit-redo", "edit-redo", QKeySequence::Redo, model.CanRedo(),
      actions.Redo);
  menu->addSeparator();
  add(QMenu::tr("Cu&t"), "edit-cut", "edit-cut", QKeySequence::Cut, selected, actions.Cut);
  add(QMenu::tr("&Copy"), "edit-copy", "edit-copy", QKeySequence::Copy, selected, actions.Copy);
  // Paste is enabled only while the clipboard holds text.
  add(QMenu::tr("&Paste"), "edit-paste", "edit-paste", QKeySequence::Paste,
      !QGuiApplication::clipboard()->text().isEmpty(), actions.Paste);
  add(QMenu::tr("Delete"), "edit-delete", "edit-delete", QKeySequence::UnknownKey, selected,
      actions.Delete);
  menu->addSeparator();
  add(QMenu::tr("Select All"), "select-all", "edit-select-all", QKeySequence::SelectAll, selectAll,
      actions.SelectAll);
  return menu;
}
