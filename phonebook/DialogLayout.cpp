/*
 * Builds the labels and buttons of the phone-book dialogs and arranges them with the fields.
 */
#include "DialogLayout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

void LayOutBesideButtons(QDialog *dialog, QLayout *fields, const QList<QPushButton *> &buttons)
{
    auto *column = new QVBoxLayout;
    for (QPushButton *button : buttons)
        column->addWidget(button);
    // The stretch takes the spare height, so the buttons stay together at the top beside taller
    // fields.
    column->addStretch();
    auto *outer = new QHBoxLayout(dialog);
    outer->addLayout(fields);
    outer->addLayout(column);
    // The dialog follows its contents' size hint, also when a hidden label appears later.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton *DialogButton(QWidget *parent, const QString &caption, const QString &objectName)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

QLabel *FieldLabel(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}
