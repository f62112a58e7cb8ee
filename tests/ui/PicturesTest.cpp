// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QIcon>
#include <QTest>

#include "ui/controls/KeptPicture.h"
#include "ui/forms/Windows.h"

// The pictures compiled into the program: the two backdrops and the icon.
class TPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  // Must run first: it counts every decoding since the program started.
  void eachBackdropIsDecodedOnceAtItsFirstPainting() {
    // Creating the windows decodes nothing; the count rises only when a backdrop is painted.
    TWindows windows = CreateWindows();
    QCOMPARE(KeptPictureDecodes(), 0);

    windows.Form1->show();
    // grab makes the window paint, so this is the first decode. The repaint, hide, show and grab
    // after it find the picture already kept.
    windows.Form1->grab();
    QCOMPARE(KeptPictureDecodes(), 1);
    windows.Form1->repaint();
    windows.Form1->hide();
    windows.Form1->show();
    windows.Form1->grab();
    QCOMPARE(KeptPictureDecodes(), 1);

    windows.Form2->ShowCodeWindow();
    windows.Form2->grab();
    windows.Form2->close();
    windows.Form2->ShowCodeWindow();
    windows.Form2->grab();
    // The code window's backdrop is the second decode; closing the window and showing it again
    // does not decode it anew.
    QCOMPARE(KeptPictureDecodes(), 2);

    // A second set of windows paints with the pictures already decoded, so the count stays at 2.
    TWindows again = CreateWindows();
    again.Form1->grab();
    again.Form2->grab();
    QCOMPARE(KeptPictureDecodes(), 2);
  }

  void backdropsDecodeAtFullSize() {
    QCOMPARE(KeptPicture(":/pictures/details-backdrop.jpg").size(), QSize(400, 248));
    QCOMPARE(KeptPicture(":/pictures/code-backdrop.jpg").size(), QSize(650, 310));
  }

  void detailsWindowCarriesTheIcon() {
    TWindows windows = CreateWindows();
    // The pixmap must be exactly 32 x 32, not just present; QIcon::pixmap can return a smaller one
    // when the icon has no size that large.
    const QPixmap icon = windows.Form1->windowIcon().pixmap(32, 32);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
  }
};

QTEST_MAIN(TPicturesTest)
#include "PicturesTest.moc"
