#include "ui/Main.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QPixmap>
#include <QScreen>

#include "controls/LabelURL.h"
#include "ui/Banner.h"
#include "ui/Dialogs.h"
#include "ui/HotTrackColor.h"
#include "ui/MainAccess.h"
#include "ui/MainDrops.h"
#include "ui/PressLock.h"
#include "ui_Main.h"

namespace mervaro {

using namespace Qt::StringLiterals;

TMain::TMain(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TMain>()),
      dialogs_(dialogs),
      OpenDialog1(QFileDialog::AcceptOpen, u"Открыть файл для разделения"_s,
                  u"Любые файлы (*.*)"_s),
      SaveDialog1(QFileDialog::AcceptSave, QString(), u"Любой файл (*.*)"_s),
      OpenDialog2(QFileDialog::AcceptOpen, u"Выбрать файлы для объединения"_s,
                  u"Любые файлы (*.*)"_s),
      desktop_(*this),
      runner_(
          *this, desktop_,
          [this] {
              QMetaObject::invokeMethod(
                  this, [this] { runner_.deliver(); }, Qt::QueuedConnection);
          },
          [this] { Q_EMIT commandFinished(); }) {
    ui_->setupUi(this);

    // What a Designer file cannot hold: the window's frame, its font in pixels, its
    // labels' sizing, its colour, its place on the screen, the edit the up-down writes
    // into, the banner and the links' hover colour.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont designFont = font();
    designFont.setPixelSize(11);
    setFont(designFont);
    // The design's labels size themselves to their captions. Their stored sizes fit the
    // design's font; where a fallback font runs wider, a label grows rather than clip.
    const std::initializer_list<QLabel*> labels = {
        ui_->Label1,    ui_->Label2,    ui_->Label3,   ui_->Label4, ui_->Label5,
        ui_->Label6,    ui_->Label7,    ui_->Label8,   ui_->Label9, ui_->Label10,
        ui_->LabelURL1, ui_->LabelURL2, ui_->LabelURL3};
    for (QLabel* label : labels)
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    setBackgroundRole(QPalette::Button);
    move(screen()->geometry().center() - rect().center());
    ui_->UpDown1->setAssociate(ui_->Edit3);
    // Qt's list views, unlike its edits, take no accessible name from their label's buddy.
    ui_->ListBox1->setAccessibleName(ui_->Label5->text());
    makeAccessible(*ui_);
    acceptFileDrops(*ui_, *this);
    // A banner that cannot be decoded leaves the picture empty; the window opens all the same.
    ui_->Image1->setPixmap(QPixmap::fromImage(loadBanner()));
    // Only the running desktop knows its hot-track colour, so the design cannot hold it.
    for (TLabelURL* link : {ui_->LabelURL1, ui_->LabelURL2, ui_->LabelURL3})
        link->setColorSelect(hotTrackColor());

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TMain::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TMain::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TMain::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TMain::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TMain::BitBtn5Click);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &TMain::BitBtn6Click);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &TMain::BitBtn7Click);
    connect(ui_->BitBtn8, &QPushButton::clicked, this, &TMain::BitBtn8Click);

    startButtonLock_ = new PressLock({ui_->BitBtn3, ui_->BitBtn8}, this);
}

TMain::~TMain() = default;

QString TMain::ChooseFolder(const QString& title, QFileDialog::Options flags) {
    QString folder = QDir::toNativeSeparators(dialogs_.chooseFolder(this, title, flags));
    // A root already ends in the separator and must not get a second one.
    if (!folder.isEmpty() && !folder.endsWith(QDir::separator())) folder += QDir::separator();
    return folder;
}

void TMain::showError(const std::string& text) {
    dialogs_.showError(this, QString::fromStdString(text));
}

void TMain::showNotice(const std::string& text) {
    dialogs_.showNotice(QString::fromStdString(text));
}

void TMain::setControls(const Controls& controls) {
    // Qt shows an input that takes none as disabled; a start button keeps the looks its own
    // command gives it, and the press lock holds its presses back.
    const std::initializer_list<QWidget*> inputs = {
        ui_->Edit1, ui_->BitBtn1, ui_->Edit2,    ui_->BitBtn2, ui_->Edit3,   ui_->UpDown1,
        ui_->Edit4, ui_->BitBtn4, ui_->ListBox1, ui_->BitBtn5, ui_->BitBtn6, ui_->BitBtn7};
    for (QWidget* input : inputs) input->setEnabled(controls.inputs);
    ui_->BitBtn3->setEnabled(controls.splitStartEnabled);
    ui_->BitBtn8->setEnabled(controls.joinStartEnabled);
    startButtonLock_->setLocked(!controls.startPresses);
}

QProgressBar& TMain::bar(Bar bar) const {
    return bar == Bar::split ? *ui_->ProgressBar1 : *ui_->ProgressBar2;
}

ProgressScale& TMain::scale(Bar bar) { return bar == Bar::split ? splitScale_ : joinScale_; }

void TMain::setBarMaximum(Bar which, std::int64_t maximum) {
    scale(which).setMaximum(maximum);
    bar(which).setMaximum(scale(which).barMaximum());
}

void TMain::setBarPosition(Bar which, std::int64_t position) {
    QProgressBar& shown = bar(which);
    const int value = scale(which).barValue(position);
    if (value == shown.value()) return;
    shown.setValue(value);
    // The bar paints itself only once it has moved by a chunk of its style, some 17 MiB of a
    // 600 MiB file, which a slow device takes seconds to write: each step is shown as it comes.
    shown.update();
}

void TMain::clearSource() { ui_->Edit1->clear(); }

SplitFields TMain::splitFields() const {
    return {ui_->Edit1->text().toStdString(), ui_->Edit2->text().toStdString(),
            ui_->Edit3->text().toStdString()};
}

JoinFields TMain::joinFields() const {
    JoinFields fields{ui_->Edit4->text().toStdString(), {}};
    for (int index = 0; index < ui_->ListBox1->count(); ++index)
        fields.sources.push_back(ui_->ListBox1->item(index)->text().toStdString());
    return fields;
}

void TMain::BitBtn1Click() {
    if (OpenDialog1.execute(dialogs_, this))
        ui_->Edit1->setText(QDir::toNativeSeparators(OpenDialog1.fileName()));
}

void TMain::BitBtn2Click() {
    // Cancelling the chooser empties the field too.
    ui_->Edit2->setText(
        ChooseFolder(u"Выберите директорию для сохранения!"_s, QFileDialog::ShowDirsOnly));
}

void TMain::BitBtn3Click() { runner_.startSplit(splitFields()); }

void TMain::BitBtn4Click() {
    if (SaveDialog1.execute(dialogs_, this))
        ui_->Edit4->setText(QDir::toNativeSeparators(SaveDialog1.fileName()));
}

void TMain::BitBtn5Click() {
    if (OpenDialog2.execute(dialogs_, this))
        ui_->ListBox1->addItem(QDir::toNativeSeparators(OpenDialog2.fileName()));
}

void TMain::BitBtn6Click() {
    qDeleteAll(ui_->ListBox1->selectedItems());
    // Qt would select the next entry; as in the system's list box, none stays selected,
    // so a second press deletes nothing.
    ui_->ListBox1->clearSelection();
}

void TMain::BitBtn7Click() { ui_->ListBox1->clear(); }

void TMain::BitBtn8Click() { runner_.startJoin(joinFields()); }

void TMain::closeEvent(QCloseEvent* event) {
    // The window goes at once; a running command is asked to stop and the program's loop
    // ends once it has, with no box: a copy under way finishes its part or source first,
    // and a wait for a pipe nobody writes to ends there.
    hide();
    runner_.stop();
    QWidget::closeEvent(event);
}

}  // namespace mervaro
