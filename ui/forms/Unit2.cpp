// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/forms/Unit2.h"

#include "shared/PageFile.h"
#include "shared/Utf8Text.h"
#include "ui/report/Actions.h"
#include "ui/report/ErrorReport.h"
#include "ui/save/SaveDialog.h"
#include "ui/window/FocusFrame.h"
#include "ui/window/ToolWindow.h"
#include "ui/window/WindowLook.h"
#include "ui_Unit2.h"

// The save dialog is a child of this window, so it is deleted with it.
TForm2::TForm2(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm2>()), SaveDialog1(new TSaveDialog(this)) {
  ui->setupUi(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  ApplyWindowLook(this);
  MakeToolWindow(this);
  // Closing the code window never ends the program; only the main window does.
  setAttribute(Qt::WA_QuitOnClose, false);
  ConnectClick(ui->Button1, this, &TForm2::Button1Click);
  ConnectClick(ui->Button2, this, &TForm2::Button2Click);
  ConnectClick(ui->Button3, this, &TForm2::Button3Click);
}

TForm2::~TForm2() = default;

void TForm2::ClearCode() { ui->Memo2->SetText(QString()); }

void TForm2::AddCodeLine(std::string_view line) { ui->Memo2->AppendLine(line); }

TMemo::TAppendBatch TForm2::CodeUpdate(std::size_t bytes) {
  // The batch is built straight into the caller's variable and ends when that variable goes out of
  // scope.
  return TMemo::TAppendBatch(*ui->Memo2, qsizetype(bytes));
}

void TForm2::ShowCodeWindow() {
  // Clears only the minimised flag, so a maximised window stays maximised.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  ShowFocusFrame(this);
}

QString TForm2::CodeText() const { return ui->Memo2->Text(); }

QByteArray TForm2::PageFileBytes() const { return ui->Memo2->Utf8Text(); }

void TForm2::Button1Click() {
  TMemo* memo = ui->Memo2;
  // Focus goes to the code area first, because the memo hides its selection while unfocused.
  memo->setFocus(Qt::OtherFocusReason);
  memo->SelectAll();
}

void TForm2::Button2Click() {
  // A cancelled dialog writes nothing.
  if (!SaveDialog1->Execute()) return;
  const QString warning = WritePageFile(SaveDialog1->FileName, PageFileBytes());
  if (!warning.isEmpty()) ReportWarning(warning, this, ui->Button2);
}

void TForm2::Button3Click() {
  // The window is hidden and its code area emptied; the program keeps running.
  close();
  ClearCode();
}
