// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/AboutU.h"

#include "platform/TApplication.h"
#include "platform/TsWebLabel.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

TAboutF* AboutF = nullptr;

// The picture lives in the library's resources (about.qrc); a static library
// has to register them itself.
static void InitAboutResources() {
    Q_INIT_RESOURCE(about);
}

namespace {

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kBlue(0x00, 0x00, 0xFF);

QUrl LocalOrWeb() {
    const QDir current = QDir::current();
    const QString name = QString::fromUtf8(HelpPageFile);
    for (const QString& path :
         {current.filePath(QStringLiteral("Skins/") + name), current.filePath(name)})
        if (QFileInfo(path).isFile())
            return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return QUrl(QString::fromUtf8(RulesWebPage));
}

} // namespace

TAboutF::TAboutF(QWidget* parent) : TForm(parent) {
    AboutF = this;
    InitAboutResources();
    setWindowTitle(QStringLiteral("О программе"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(ProgramFont(11));
    setFixedSize(298, 210);
}

void TAboutF::MakeControls() {
    if (Panel1)
        return;
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 7, 281, 164);
    // A lowered outer and a raised inner bevel.
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFrameShadow(QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(128, 8, 145, 145);
    ProgramIcon->setScaledContents(true);

    ProductName = new QLabel(Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setGeometry(8, 8, 110, 143);
    ProductName->setWordWrap(true);
    ProductName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProductName->setText(QStringLiteral(
        "Orlo Sudoku — головоломка для спокойного вечера. Расставьте цифры от 1 до 9 так, "
        "чтобы ни одна не повторялась в строке, в столбце и в квадрате 3×3. Удачной игры!"));

    Version = new QLabel(QStringLiteral("Версия: 1.1"), this);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setGeometry(204, 176, 58, 13);
    Version->setToolTip(QStringLiteral("26.02.2009"));

    sWebLabel1 = new TsWebLabel(QStringLiteral("Помощь\nпо игре"), this);
    sWebLabel1->setObjectName(QStringLiteral("sWebLabel1"));
    sWebLabel1->setGeometry(8, 181, 60, 26);
    sWebLabel1->setToolTip(QStringLiteral("Ссылка на адрес в интернет"));
    sWebLabel1->SetColors(kNavy, kBlue);

    LinkToWebWL = new TsWebLabel(QStringLiteral("Правила игры"), this);
    LinkToWebWL->setObjectName(QStringLiteral("LinkToWebWL"));
    LinkToWebWL->setGeometry(192, 192, 103, 13);
    LinkToWebWL->setToolTip(QString::fromUtf8(RulesWebPage));
    LinkToWebWL->SetColors(kBlue, kNavy);
    LinkToWebWL->URL = QUrl(QString::fromUtf8(RulesWebPage));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);

    connect(sWebLabel1, &TsWebLabel::Clicked, this, &TAboutF::sWebLabel1Click);
    connect(OKButton, &QPushButton::clicked, this, &TAboutF::OKButtonClick);
}

TAboutF::~TAboutF() {
    if (AboutF == this)
        AboutF = nullptr;
}

void TAboutF::sWebLabel1Click() {
    sWebLabel1->URL = LocalOrWeb();
}

void TAboutF::OKButtonClick() {
    SetModalResult(mrOk);
}

void TAboutF::showEvent(QShowEvent* event) {
    // The picture is decoded, and the labels take the size of their text
    // (whatever font stands in for the one asked for), at the first showing:
    // both would only slow down the program start.
    if (ProgramIcon->pixmap().isNull()) {
        ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/about/ProgramIcon.jpg")));
        for (QLabel* label : {static_cast<QLabel*>(Version), static_cast<QLabel*>(sWebLabel1),
                              static_cast<QLabel*>(LinkToWebWL)})
            label->adjustSize();
    }
    TForm::showEvent(event);
    // Centred on the screen by its outer frame at every showing; at the first
    // one the frame is known only once the window manager has framed the box.
    const auto centre = [this] {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        SetLeft((screen.width() - Width()) / 2);
        SetTop((screen.height() - Height()) / 2);
    };
    centre();
    WhenFramed(this, centre);
}
