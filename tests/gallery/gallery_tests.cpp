// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in each of the seven internal skins, as the README shows it.
#include "platform/TsSkinManager.h"
#include "tests/board/BoardFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>

class Gallery : public BoardFixture {};

TEST_F(Gallery, EveryInternalSkinGivesTheMainWindowItsOwnLook) {
    MakeWindows();
    Show();
    Form1->resize(450, 450);
    QString target = qEnvironmentVariable("SUDOKU_GALLERY_DIR");
    if (target.isEmpty())
        target = QDir::current().filePath(QStringLiteral("gallery"));
    QDir().mkpath(target);
    TsSkinManager* skins = Form1->sSkinManager1;
    QSet<QRgb> faces;
    for (const QString& name : TsSkinManager::InternalSkinNames()) {
        skins->SetSkinName(name);
        skins->SetActive(true);
        QApplication::processEvents();
        ASSERT_TRUE(skins->SkinShown()) << name.toStdString();
        const QImage picture = Form1->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        faces.insert(picture.pixel(picture.width() / 2, 4)); // the menu bar
        QString file = name;
        file.remove(QStringLiteral(" (internal)"));
        EXPECT_TRUE(picture.save(QDir(target).filePath(file + QStringLiteral(".png"))));
    }
    EXPECT_GE(faces.size(), 5) << "the skins should not look alike";
    skins->SetActive(false);
}
