#pragma once
// Window sizes and positions as the program stores them: the outer frame, with
// title bar and borders. Qt's resize() acts on the client area, and the frame
// is known only once a window manager has framed the window; a size set before
// that is kept and applied again as soon as the frame is known. Without a
// window manager (offscreen) the frame is empty and outer equals inner.
#include <QMargins>

class QWidget;

QMargins FrameMargins(const QWidget* window);
int OuterLeft(const QWidget* window);
int OuterTop(const QWidget* window);
int OuterWidth(const QWidget* window);
int OuterHeight(const QWidget* window);
void SetOuterPos(QWidget* window, int left, int top);
void SetOuterSize(QWidget* window, int width, int height);
