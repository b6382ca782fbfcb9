#pragma once
// The layout the phone-book dialogs share: their fields on the left, their buttons one
// above the other at the top right, the size fixed by the contents.

#include <QList>
#include <QString>

class QDialog;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

void LayOutBesideButtons(QDialog *dialog, QLayout *fields, const QList<QPushButton *> &buttons);
// A push button with its caption and object name.
QPushButton *DialogButton(QWidget *parent, const QString &caption, const QString &objectName);
// A field's label, right-aligned, its buddy the field.
QLabel *FieldLabel(QWidget *parent, const QString &text, QWidget *buddy = nullptr);
