#pragma once
// "Seznam operátorů" (Form10): the operator table stored in the phone, in a sizable tool
// window shown modally over the main window by the menu item "Seznam operátorů ...". Each
// use reads the table afresh into a new window.

#include "lists/ListSort.h"

#include <QDialog>

class MainWindowHost;
class ReportList;

class OperatorListWindow : public QDialog
{
    Q_OBJECT
public:
    explicit OperatorListWindow(QWidget *owner);
    ReportList *list() const { return m_list; }

    // The menu item: reads the table (on a Sagem phone after its question) and shows the
    // window, which opens also when the read was cancelled or failed.
    static void ShowOperators(MainWindowHost &host);

private:
    ReportList *m_list;
    HeaderSortIcons m_sortIcons;
};
