// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMap>
#include <QTest>
#include <cmath>

#include "ui/forms/Windows.h"
#include "ui/textbox/Edit.h"
#include "ui/window/CaptionColour.h"

// Both windows as the shared look makes them at the text size of the screen.
// The test runs at several logical resolutions (see tests/CMakeLists.txt), so
// that the window font measures 13 pixels and more.
class TWindowLookTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before every test function and every data row, so each check starts from
  // freshly built windows. Only Form2, shown last, is waited on until exposed.
  void init() {
    windows_ = CreateWindows();
    windows_.Form1->show();
    windows_.Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows_.Form2.get()));
  }
  // Destroys both windows and returns to a default application palette, so colours set by one test
  // do not carry into the next.
  void cleanup() {
    windows_ = {};
    QApplication::setPalette(QPalette());
  }

  // Shares the "window" column and its two rows, details and code, through Windows().
  void clientAreaGrowsWithTheTextHeight_data() { Windows(); }
  void clientAreaGrowsWithTheTextHeight() {
    QFETCH(QString, window);
    QWidget* form = Form(window);
    const int h = TextHeight(form);
    // Client sizes for each text height of the window font, at 12 to 16.
    const QMap<int, QSize> details{{13, {337, 209}}, {14, {363, 225}}, {16, {415, 257}}};
    const QMap<int, QSize> code{{13, {625, 281}}, {14, {673, 303}}, {16, {769, 346}}};
    // Any window name other than "details" picks the code table.
    const QMap<int, QSize>& sizes = window == "details" ? details : code;
    // Text heights with no entry, such as 12 or 15, fail here with the height named, rather than
    // comparing against an empty size.
    QVERIFY2(sizes.contains(h), qPrintable(QString("no figures for text height %1").arg(h)));

    // The window keeps a 5-pixel band on every side of the client area, so its outer size is the
    // client size plus 10 each way. The same 5 is the offset used for every child position below.
    const QSize band(10, 10);
    QCOMPARE(form->size(), sizes[h] + band);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // Both covers fill the whole client area, starting just inside the band.
    for (const char* cover : {"Image1", "Bevel1"}) {
      QCOMPARE(form->findChild<QWidget*>(cover)->geometry(), QRect(QPoint(5, 5), sizes[h]));
    }
  }

  // One row per control per window, each with its rectangle as laid out at text height 13.
  void controlsStandAtTheirScaledPlaces_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    // clang-format off
    const QList<std::pair<const char*, QRect>> details{
        {"Label1", {40, 12, 20, 13}},
        {"Label2", {16, 76, 46, 13}},
        {"Label3", {8, 108, 53, 13}},
        {"Label4", {28, 44, 35, 13}},
        {"Edit1", {80, 8, 241, 21}},
        {"Edit2", {80, 40, 241, 21}},
        {"Edit3", {80, 72, 241, 21}},
        {"Memo1", {80, 104, 241, 65}},
        {"Button1", {168, 176, 75, 25}},
        {"Button2", {248, 176, 75, 25}}};
    const QList<std::pair<const char*, QRect>> code{
        {"Memo2", {8, 8, 609, 225}},
        {"Button1", {96, 248, 137, 25}},
        {"Button2", {248, 248, 137, 25}},
        {"Button3", {400, 248, 137, 25}}};
    // clang-format on
    for (const auto& [name, design] : details) {
      QTest::addRow("details %s", name) << "details" << name << design;
    }
    for (const auto& [name, design] : code) {
      QTest::addRow("code %s", name) << "code" << name << design;
    }
  }
  // Each control's design rectangle is scaled by text height / 13 and shifted by the band, except
  // where labels and edits size themselves from the font.
  void controlsStandAtTheirScaledPlaces() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QRect, design);
    QWidget* form = Form(window);
    const int h = TextHeight(form);
    // Rounds each design coordinate to the nearest pixel at this text height. At h = 14 an Edit at
    // x = 80 lands at 1120 / 13 = 86.15, which rounds to 86.
    const auto scaled = [h](int edge) { return int(std::lround(edge * h / 13.0)); };
    const QPoint origin(scaled(design.x()) + 5, scaled(design.y()) + 5);
    // Width and height come from the scaled far edge minus the scaled near edge, not from the
    // scaled width. Controls that share an edge in the design then still meet after rounding. At h
    // = 14 the Edit edges 80 and 321 become 86 and 346, so its width is 260.
    QSize size(scaled(design.x() + design.width()) - scaled(design.x()),
               scaled(design.y() + design.height()) - scaled(design.y()));

    QWidget* control = form->findChild<QWidget*>(name);
    // A label's box is its text's advance width at the window font by the text height, whatever
    // its design size.
    if (auto* label = qobject_cast<QLabel*>(control)) {
      size = QSize(QFontMetrics(form->font()).horizontalAdvance(label->text()), h);
    } else if (qobject_cast<TEdit*>(control)) {
      // Edits keep their scaled width but are always the text height plus 8 tall. At h = 13 that
      // is the design's 21.
      size.setHeight(h + 8);
    }
    QCOMPARE(control->geometry(), QRect(origin, size));
    QCOMPARE(control->font(), form->font());
  }

  void backdropFrameAndBandShowWhereNoControlIs_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("ownColours");
    for (const char* window : {"details", "code"}) {
      QTest::addRow("%s, desktop colours", window) << window << false;
      QTest::addRow("%s, colours changed while shown", window) << window << true;
    }
  }
  void backdropFrameAndBandShowWhereNoControlIs() {
    QFETCH(QString, window);
    QFETCH(bool, ownColours);
    QWidget* form = Form(window);
    QPalette colours = form->palette();
    if (ownColours) {
      // The first grab paints the window in the old colours, so the check below shows whether the
      // palette change reaches a later paint.
      form->grab();  // painted once in the old colours
      colours.setColor(QPalette::Button, QColor(10, 200, 30));
      colours.setColor(QPalette::Light, QColor(250, 240, 0));
      colours.setColor(QPalette::Dark, QColor(120, 0, 130));
      QApplication::setPalette(colours);
      QCoreApplication::processEvents();  // how the desktop's change arrives
    }
    const QImage shown = form->grab().toImage();
    // The picture is drawn unscaled from the client area's top-left corner.
    const QImage picture(window == "details" ? ":/pictures/details-backdrop.jpg"
                                             : ":/pictures/code-backdrop.jpg");
    const QRect client = form->rect().adjusted(5, 5, -5, -5);
    const int w = client.width();
    const int h = client.height();

    // Every direct child except the two covers hides the backdrop, so its pixels are skipped
    // instead of checked.
    QRegion controls;
    for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control->objectName() != "Image1" && control->objectName() != "Bevel1") {
        controls += control->geometry();
      }
    }

    // The order of cases decides each pixel: band, control, shadow line, highlight line, picture,
    // then plain button colour.
    for (int y = 0; y < form->height(); ++y) {
      for (int x = 0; x < form->width(); ++x) {
        const QPoint p(x - 5, y - 5);  // in the client area
        QColor expected;
        if (!client.contains(x, y)) {
          expected = colours.color(QPalette::Button);
        } else if (controls.contains(QPoint(x, y))) {
          continue;
        } else if (OnShadowLine(p, w, h)) {
          expected = colours.color(QPalette::Dark);
        } else if (OnHighlightLine(p, w, h)) {
          expected = colours.color(QPalette::Light);
        } else if (picture.rect().contains(p)) {
          expected = picture.pixelColor(p);
        } else {
          expected = colours.color(QPalette::Button);
        }
        // Colours are compared without alpha, and exactly, so the picture must reach the screen
        // pixel for pixel.
        if (shown.pixelColor(x, y).rgb() != expected.rgb()) {
          QFAIL(qPrintable(QString("pixel %1,%2 of the window is %3, not %4")
                               .arg(x)
                               .arg(y)
                               .arg(shown.pixelColor(x, y).name(), expected.name())));
        }
      }
    }
  }

  // Uses the details window only, with red window text and blue button text, so a caption's pixels
  // show which palette role it was drawn with.
  void labelCaptionsLieOnThePictureWithNoBackground() {
    QPalette palette;
    // A dark red: legible on the light picture, so the captions keep it.
    palette.setColor(QPalette::WindowText, QColor(150, 0, 0));
    // A caption drawn with the button text role would show these blue pixels, which the last check
    // forbids.
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 200));
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
    QWidget* form = windows_.Form1.get();
    const QImage shown = form->grab().toImage();
    const QImage picture(":/pictures/details-backdrop.jpg");

    for (QLabel* label : form->findChildren<QLabel*>()) {
      int onPicture = 0;
      int inTextColour = 0;
      int inButtonTextColour = 0;
      const QRect box = label->geometry();
      for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
          const QColor colour = shown.pixelColor(x, y);
          // Counts pixels left exactly as the picture has them, shifted by the band, which is only
          // possible if the label fills no background.
          onPicture += colour.rgb() == picture.pixelColor(x - 5, y - 5).rgb();
          // Smoothed glyph edges mix the text colour with the picture's grey.
          inTextColour += colour.red() - colour.green() > 80;
          // A blue lead over green of more than 80 can only come from the button text colour.
          inButtonTextColour += colour.blue() - colour.green() > 80;
        }
      }
      // More than half of each label's box must be untouched picture.
      QVERIFY2(onPicture > box.width() * box.height() / 2, qPrintable(label->text()));
      QVERIFY2(inTextColour > 0, qPrintable(label->text()));
      QVERIFY2(inButtonTextColour == 0, qPrintable(label->text()));
    }
  }

  // A scheme switched while the window is shown (see EArrival).
  void captionsStayLegibleUnderEveryScheme_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("keepsSchemeText");
    QTest::addColumn<int>("arrival");
    // Each arrival is paired with both a light and a dark scheme.
    const QList<std::pair<const char*, EArrival>> arrivals{
        {"as the application's colours", EArrival::Application},
        {"on each control, the window first", EArrival::WindowFirst},
        {"on each control, the labels first", EArrival::LabelsFirst}};
    for (const auto& [how, arrival] : arrivals) {
      // clang-format off
      QTest::addRow("light scheme %s", how) << QColor(0x23, 0x26, 0x29) << QColor(0xef, 0xf0, 0xf1) << true << int(arrival);
      QTest::addRow("dark scheme %s", how) << QColor(0xfc, 0xfc, 0xfc) << QColor(0x2a, 0x2e, 0x32) << false << int(arrival);
      // clang-format on
    }
  }
  void captionsStayLegibleUnderEveryScheme() {
    QFETCH(QColor, text);
    QFETCH(QColor, window);
    QFETCH(bool, keepsSchemeText);
    QFETCH(int, arrival);
    // Builds a whole palette from this one colour, then replaces its window text.
    QPalette scheme(window);
    scheme.setColor(QPalette::WindowText, text);
    QWidget* form = windows_.Form1.get();
    // Every arrival starts with the application palette. Two of them then also set the palette on
    // each control.
    QApplication::setPalette(scheme);
    // findChildren returns all descendants, so prepending or appending the form decides whether
    // the window gets its palette before or after its labels.
    QList<QWidget*> controls = form->findChildren<QWidget*>();
    if (EArrival(arrival) == EArrival::WindowFirst) controls.prepend(form);
    if (EArrival(arrival) == EArrival::LabelsFirst) controls.append(form);
    if (EArrival(arrival) != EArrival::Application) {
      for (QWidget* control : controls) control->setPalette(scheme);
    }
    // Delivers the queued palette change events before the grab.
    QCoreApplication::processEvents();
    const QImage shown = form->grab().toImage();
    const QImage picture(":/pictures/details-backdrop.jpg");

    for (QLabel* label : form->findChildren<QLabel*>()) {
      // The caption's colour is that of its most strongly inked pixel; what
      // lies under it is the mean of the picture pixels the glyphs left alone.
      QColor ink;
      // Starts below any real distance so that the first differing pixel becomes the ink even when
      // its lightness equals the picture's.
      double inkDistance = -1;
      double red = 0, green = 0, blue = 0;
      int background = 0;
      const QRect box = label->geometry();
      for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
          const QColor colour = shown.pixelColor(x, y);
          const QColor under = picture.pixelColor(x - 5, y - 5);
          // A pixel identical to the picture beneath it counts as background, summed as 0–1
          // fractions for the mean below.
          if (colour.rgb() == under.rgb()) {
            red += colour.redF();
            green += colour.greenF();
            blue += colour.blueF();
            ++background;
            continue;
          }
          const double distance = std::abs(colour.lightnessF() - under.lightnessF());
          if (distance > inkDistance) {
            inkDistance = distance;
            ink = colour;
          }
        }
      }
      // Both counts must be non-zero: the mean divides by background, and an invalid ink would
      // make the contrast meaningless.
      QVERIFY2(background > 0 && ink.isValid(), qPrintable(label->text()));
      const QColor backdrop =
          QColor::fromRgbF(red / background, green / background, blue / background);
      const double contrast = ContrastRatio(ink, backdrop);
      QVERIFY2(contrast >= 4.5, qPrintable(QString("%1: %2 on %3 is %4:1")
                                               .arg(label->text(), ink.name(), backdrop.name())
                                               .arg(contrast, 0, 'f', 2)));
      // Smoothed glyphs never show the pure colour; the label says which it is.
      if (keepsSchemeText) QCOMPARE(label->palette().color(QPalette::WindowText), text);
    }
    // The band around the client area still follows the scheme.
    QCOMPARE(shown.pixelColor(0, 0), scheme.color(QPalette::Button));
  }

  // Repeats for both windows.
  void workingControlsHideTheBackdropCompletely_data() { Windows(); }
  void workingControlsHideTheBackdropCompletely() {
    QFETCH(QString, window);
    QWidget* form = Form(window);
    const QImage shown = form->grab().toImage();
    for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Controls that take no focus are skipped. Labels and the bevel, for example, keep QWidget's
      // default NoFocus.
      if (control->focusPolicy() == Qt::NoFocus) continue;
      // Drawn on its own, a control shows its own background wherever it
      // would let the window beneath show through.
      const QImage alone = control->grab().toImage().convertToFormat(shown.format());
      // The window's pixels over the control must equal the control drawn by itself, so no
      // backdrop shows through it.
      QCOMPARE(shown.copy(control->geometry()), alone);
    }
  }

  void maximizeLeavesTheSizeUnchanged_data() { Windows(); }
  void maximizeLeavesTheSizeUnchanged() {
    QFETCH(QString, window);
    QWidget* form = Form(window);
    const QRect before = form->geometry();
    // A fixed-size window is expected to ignore the maximize request. The test checks that both
    // its geometry and its state stay as they were.
    form->showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(form->geometry(), before);
    QVERIFY(!form->isMaximized());
  }

 private:
  // How a desktop's theme hands a new scheme over: as the application's
  // colours, and some then set it on every control in turn, in no fixed
  // order.
  enum class EArrival { Application, WindowFirst, LabelsFirst };

  // Adds the "window" column with one row per window, for data functions that need nothing more.
  static void Windows() {
    QTest::addColumn<QString>("window");
    QTest::newRow("details") << "details";
    QTest::newRow("code") << "code";
  }

  // The casts give both branches one type, since Form1 and Form2 are reached through different
  // members. Any name but "details" yields Form2.
  QWidget* Form(const QString& window) {
    return window == "details" ? static_cast<QWidget*>(windows_.Form1.get())
                               : static_cast<QWidget*>(windows_.Form2.get());
  }

  // The text height that the window font measures on this screen.
  static int TextHeight(const QWidget* form) { return QFontMetrics(form->font()).height(); }

  // The etched frame of a w x h client area: a shadow outline from (0, 0)
  // to (w - 2, h - 2) over a highlight outline from (1, 1) to (w - 1, h - 1).
  static bool OnShadowLine(QPoint p, int w, int h) {
    // For a 10 × 10 client area the shadow is the outline x = 0, y = 0, x = 8 and y = 8, limited
    // to 0..8 on both axes.
    const bool within = p.x() <= w - 2 && p.y() <= h - 2;
    return within && (p.x() == 0 || p.y() == 0 || p.x() == w - 2 || p.y() == h - 2);
  }
  static bool OnHighlightLine(QPoint p, int w, int h) {
    // For a 10 × 10 client area the highlight is the outline x = 1, y = 1, x = 9 and y = 9. No
    // upper limit is needed because callers only pass points inside the client.
    const bool within = p.x() >= 1 && p.y() >= 1;
    return within && (p.x() == 1 || p.y() == 1 || p.x() == w - 1 || p.y() == h - 1);
  }

  // Rebuilt in init() and emptied in cleanup() around every test.
  TWindows windows_;
};

QTEST_MAIN(TWindowLookTest)
#include "WindowLookTest.moc"
