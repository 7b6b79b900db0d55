#include "platform/TApplication.h"

#include <QLabel>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    QLabel window("Orlo Sudoku 1.1");
    window.setWindowTitle("Orlo Sudoku 1.1");
    window.resize(450, 450);
    window.show();
    return app.exec();
}
