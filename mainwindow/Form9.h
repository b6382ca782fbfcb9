#pragma once

class QWidget;

// Shows the About box as a modal window over parent and returns when it closes.
void ShowAboutBox(QWidget *parent);
