#pragma once
// The tab control of the main window: pages numbered 0..3, captions with access keys,
// single pages that can be disabled. Every change of the current page, by a click or by
// setCurrentIndex from code, raises tabClicked with the page that was current before.

#include <QTabWidget>

class TabControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr);

Q_SIGNALS:
    void tabClicked(int previousPage);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;

private:
    int m_current = -1;
};
