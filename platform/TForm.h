#pragma once
// Base of the program's secondary windows: a dialog that ends through its
// modal result (mrOk, mrCancel; the close box gives mrCancel) and whose size
// and position are those of its outer frame.
#include "platform/ModalResult.h"

#include <QDialog>

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    // Shows the window modally and returns how it ended.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return Result; }
    // Setting mrOk or mrCancel while shown closes the window.
    void SetModalResult(TModalResult result);

    // Outer frame geometry (see OuterGeometry.h).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);

protected:
    void done(int r) override;

private:
    TModalResult Result = mrNone;
};
