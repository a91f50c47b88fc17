/*
 * Lays out the folder dialog by fixed pixel positions: a labelled folder field, one check box per
 * offered choice in columns of three, and a button row whose height depends on whether the boxes
 * are shown. The constructor builds every widget, with the boxes hidden, and then calls
 * set_options_shown(false), which places the buttons and fixes the dialog size. The options button
 * toggles the same method, and after exec folder() and choices() read the widgets back.
 */
#include "folder_dialog.h"

#include "setup_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace navlo::setup {

namespace {

constexpr int kWidth = 460;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 100, kButtonHeight = 28;
constexpr int kBelowButtons = 80;
// The program boxes: two columns of three rows between the folder field and the buttons.
constexpr int kBoxTop = 80, kBoxRowHeight = 36, kBoxRows = 3;

}  // namespace

FolderDialog::FolderDialog(const QString& folder, const QList<OfferedChoice>& choices, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Verzeichnis auswählen"));
    auto* label = new QLabel(QStringLiteral("Programmverzeichnis"), this);
    label->setGeometry(kMargin, 16, kWidth - 2 * kMargin, 20);
    folder_ = new QLineEdit(folder, this);
    folder_->setGeometry(kMargin, 40, kWidth - 2 * kMargin, 26);
    label->setBuddy(folder_);

    // Half the inner width, 214 pixels. Box 4 goes to column 4 / 3 = 1 and row 4 % 3 = 1, so it
    // sits at x = 16 + 214 = 230 and y = 80 + 36 = 116.
    const int column = (kWidth - 2 * kMargin) / 2;
    for (int i = 0; i < choices.size(); ++i) {
        auto* box = new QCheckBox(choices[i].caption, this);
        box->setChecked(choices[i].ticked);
        box->setGeometry(kMargin + (i / kBoxRows) * column, kBoxTop + (i % kBoxRows) * kBoxRowHeight, column, 24);
        box->hide();
        boxes_.append(box);
    }

    options_ = new QPushButton(this);
    abort_ = new QPushButton(QStringLiteral("Abort"), this);
    next_ = new QPushButton(QStringLiteral("&Weiter"), this);
    next_->setDefault(true);
    connect(options_, &QPushButton::clicked, this, [this] { set_options_shown(!options_shown_); });
    connect(abort_, &QPushButton::clicked, this, &QDialog::reject);
    connect(next_, &QPushButton::clicked, this, &QDialog::accept);
    set_options_shown(false);
}

// Leading and trailing blanks are dropped, so a field of only spaces gives an empty folder.
QString FolderDialog::folder() const { return folder_->text().trimmed(); }

QList<OfferedChoice> FolderDialog::choices() const {
    QList<OfferedChoice> out;
    for (const QCheckBox* box : boxes_) out.append({box->text(), box->isChecked()});
    return out;
}

void FolderDialog::set_options_shown(bool shown) {
    options_shown_ = shown;
    options_->setText(shown ? QStringLiteral("weniger Optionen <-") : QStringLiteral("weitere Optionen ->"));
    for (QCheckBox* box : boxes_) box->setVisible(shown);
    const int top = shown ? kButtonTopShown : kButtonTopHidden;
    options_->setGeometry(kMargin, top, 170, kButtonHeight);
    // Abort sits 8 pixels left of Weiter: x = 460 - 16 - 200 - 8 = 236, against 344 for Weiter.
    // The dialog is 192 pixels high with the options hidden and 304 with them shown.
    abort_->setGeometry(kWidth - kMargin - 2 * kButtonWidth - 8, top, kButtonWidth, kButtonHeight);
    next_->setGeometry(kWidth - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight);
    setFixedSize(kWidth, top + kBelowButtons);
}

void FolderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centre_on_screen(*this);
}

}  // namespace navlo::setup
