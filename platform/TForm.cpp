// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TForm.h"

TForm::TForm(QWidget* parent) : TOuterFramed<QDialog>(parent) {}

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
