#include "platform/TForm.h"

#include "platform/OuterGeometry.h"

TForm::TForm(QWidget* parent) : QDialog(parent) {}

TModalResult TForm::ShowModal() {
    Result = mrNone;
    exec();
    return Result == mrNone ? mrCancel : Result;
}

void TForm::SetModalResult(TModalResult result) {
    Result = result;
    if (result != mrNone && isVisible())
        QDialog::done(result == mrOk ? Accepted : Rejected);
}

void TForm::done(int r) {
    // The close box and Esc arrive here as Rejected with no result of ours.
    if (Result == mrNone)
        Result = r == Accepted ? mrOk : mrCancel;
    QDialog::done(r);
}

int TForm::Left() const {
    return OuterLeft(this);
}
int TForm::Top() const {
    return OuterTop(this);
}
int TForm::Width() const {
    return OuterWidth(this);
}
int TForm::Height() const {
    return OuterHeight(this);
}
void TForm::SetLeft(int left) {
    SetOuterPos(this, left, Top());
}
void TForm::SetTop(int top) {
    SetOuterPos(this, Left(), top);
}
void TForm::SetWidth(int width) {
    SetOuterSize(this, width, Height());
}
void TForm::SetHeight(int height) {
    SetOuterSize(this, Width(), height);
}
