// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/forms/Unit1.h"

#include "page/DoorwayPage.h"
#include "shared/Utf8Text.h"
#include "ui/forms/Unit2.h"
#include "ui/report/Actions.h"
#include "ui/window/WindowLook.h"
#include "ui_Unit1.h"

namespace {
std::string PageValue(const QString& text) { return EncodeUtf8(text).toStdString(); }
}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
  ui->setupUi(this);
  ApplyWindowLook(this);
  ConnectClick(ui->Button1, this, &TForm1::Button1Click);
  ConnectClick(ui->Button2, this, &TForm1::Button2Click);
}

TForm1::~TForm1() = default;

void TForm1::SetCodeWindow(TForm2* codeWindow) { codeWindow_ = codeWindow; }

// Clears the code window, gathers the three boxes, the memo and the window title as UTF-8, builds
// the page and appends its lines to the code window before showing it.
void TForm1::Button1Click() {
  codeWindow_->ClearCode();
  const TDoorwayPageInputs inputs{PageValue(ui->Edit1->Text()), PageValue(ui->Edit2->Text()),
                                  PageValue(ui->Edit3->Text()), ui->Memo1->Utf8Text().toStdString(),
                                  PageValue(windowTitle())};
  {
    const TDoorwayPageLines page = BuildDoorwayPage(inputs);
    std::size_t bytes = 0;
    // Each line plus its CR LF; e.g. lines of 10 and 4 bytes need 16.
    for (const std::string_view line : page) bytes += line.size() + 2;
    // The batch ends with this block, so the appended lines are laid out before the window is
    // shown.
    const auto update = codeWindow_->CodeUpdate(bytes);
    for (const std::string_view line : page) codeWindow_->AddCodeLine(line);
  }
  codeWindow_->ShowCodeWindow();
}

void TForm1::Button2Click() { close(); }
