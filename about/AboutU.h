// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: a picture, a few words about the game, the version and two
// links, one to the local help page and one to the rules of Sudoku.
#include "platform/TForm.h"

class QFrame;
class QLabel;
class QPushButton;
class TsWebLabel;

// File name of the help page, looked for in "Skins" below the current
// directory, then in the current directory. An installed game reaches the
// installed page through its launcher, which links it into the folder the
// game runs in; `make run` starts the game beside a link to the page too.
inline constexpr char HelpPageFile[] = "sudoku-help.html";
// The web page the first link opens when no local help page is found; the
// second link opens it too.
inline constexpr char RulesWebPage[] = "https://ru.wikipedia.org/wiki/Судоку";

class TAboutF : public TForm {
    Q_OBJECT
public:
    // Sets AboutF and makes the window; its parts come with MakeControls.
    explicit TAboutF(QWidget* parent = nullptr);
    ~TAboutF() override;

    // Makes the parts of the box, once: at its first showing, or earlier when
    // called. A run in which the box never opens makes none.
    void MakeControls() override;

    // Null until MakeControls.
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    TsWebLabel* sWebLabel1 = nullptr;
    TsWebLabel* LinkToWebWL = nullptr;
    QPushButton* OKButton = nullptr;

    // Chooses, at every press, the target of sWebLabel1: the help page in
    // "Skins" below the current directory, else the one in the current
    // directory, else the web page. The label keeps
    // it and opens it.
    void sWebLabel1Click();
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// The one About box of the run, set by its constructor; null again once it is
// destroyed.
extern TAboutF* AboutF;
