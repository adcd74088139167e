#include "ui/MainAccess.h"

#include <QPushButton>
#include <QString>

#include "ui_Main.h"

namespace mervaro {

using namespace Qt::StringLiterals;

void makeAccessible(Ui::TMain& ui) {
    // Outside a dialog Qt presses a button with Space only; a button that presses itself on
    // Enter is what Windows users expect of the focused button.
    for (QPushButton* button : ui.PageControl1->findChildren<QPushButton*>())
        button->setAutoDefault(true);

    ui.UpDown1->setAccessibleName(ui.Label3->text());
    ui.ProgressBar1->setAccessibleName(u"Ход разделения"_s);
    ui.ProgressBar2->setAccessibleName(u"Ход объединения"_s);
}

}  // namespace mervaro
