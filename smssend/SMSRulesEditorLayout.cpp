// The rules editor's widgets: the rule list, the frame that shows one rule, the buttons
// and the phone-book picker, each with the objectName the tests know it by.
#include "SMSRulesEditor.h"

#include "SMSRuleRows.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "settings/SettingsRecord.h"
#include "sms/SMSRuleStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Greys the text by copying the disabled text colour into the label's own palette for the active,
// inactive and disabled states alike. The label itself stays enabled, so a mnemonic in it still
// works; "&Akce " depends on that to reach its combo box.
QLabel *sectionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Disabled, QPalette::WindowText));
    label->setPalette(palette);
    return label;
}

// Puts the label and a sunken line side by side; the stretch of 1 gives the line the width the
// text leaves over. Adding the label to the layout makes the new row its parent, whatever parent
// it was created with.
QWidget *sectionLine(QLabel *label, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QFrame(row);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(label);
    layout->addWidget(line, 1);
    return row;
}

} // namespace

// Builds in dependency order: each field before the label that names it as buddy, and all buttons
// before the signals that end in UpdateRuleButtons are connected. Connecting those earlier would
// let the set-up itself run code on buttons that are still null.
void SMSRulesEditor::buildWidgets()
{
    m_ruleList = new ReportList(this);
    m_ruleList->setObjectName(QStringLiteral("ListView1"));
    SetRuleListColumns(*m_ruleList);
    // The list's own first column is a right-aligned position; here it is the description.
    m_ruleList->setItemDelegate(new QStyledItemDelegate(m_ruleList));
    m_ruleList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ruleList->setRootIsDecorated(false);
    m_ruleList->setGridLines(Configuration.GridLines);
    // The list itself receives the key events, while mouse clicks arrive at its viewport. That is
    // why the viewport gets a filter of its own further down.
    m_ruleList->installEventFilter(this);
    // The handler takes just the new current row and drops the previous one. The row is null when
    // the list has no current item left, so currentRuleChanged must cope with null.
    connect(m_ruleList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { currentRuleChanged(current); });

    auto *frame = new QGroupBox(QStringLiteral("Specifikace pravidla "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The frame keeps the height its fields need; the rule list takes what is left.
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *grid = new QGridLayout(frame);

    // Returns the pointer with its concrete type, so a widget can be created, named and assigned
    // to its member in one expression.
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    // The buddy is what makes the "&" mnemonic work: Alt with the marked letter moves the focus to
    // that field. The field must exist before its label is made.
    auto labelFor = [frame](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, frame);
        label->setBuddy(buddy);
        return label;
    };

    m_descriptionEdit = named(new QLineEdit(frame), "Text4");
    m_stopCheck = named(new QCheckBox(QStringLiteral("po aplikaci &ukončit zpracování"), frame), "Check2");
    m_stopCheck->setToolTip(QStringLiteral("po vykonání tohoto pravidla nezpracovávat nasledující"));
    m_skipUnreadCheck = named(new QCheckBox(QStringLiteral("vyn&echat nepřečtené "), frame), "Check3");
    m_skipUnreadCheck->setToolTip(QStringLiteral("na nepřečtené SMS není pravidlo aplikováno"));
    m_numbersEdit = named(new QLineEdit(frame), "Text1");
    m_numbersLabel = labelFor(QStringLiteral("Tel. čí&sla :"), m_numbersEdit);
    m_numbersLabel->setToolTip(QStringLiteral("tel. čísla oddělená středníkem"));
    m_pickerButton = named(new QToolButton(frame), "Toolbar2");
    m_pickerButton->setText(QStringLiteral("…"));
    m_pickerButton->setToolTip(QStringLiteral("Vybrat z tel. seznamu   (F2)"));
    m_textAEdit = named(new QLineEdit(frame), "Text2(0)");
    m_textBEdit = named(new QLineEdit(frame), "Text2(1)");
    m_markReadCheck = named(new QCheckBox(QStringLiteral("označit ja&ko přečtenou"), frame), "Check4");
    m_actionCombo = named(new QComboBox(frame), "Combo1");
    // Filling an empty combo box makes its first entry current and emits currentIndexChanged. The
    // connection to that signal is made only at the end, when the buttons it leads to exist.
    m_actionCombo->addItems(SMSRuleActionNames());
    m_targetEdit = named(new QLineEdit(frame), "Text3");
    m_targetLabel = labelFor(QStringLiteral("&Cíl :"), m_targetEdit);
    m_fileButton = named(new QToolButton(frame), "Toolbar1");
    m_fileButton->setText(QStringLiteral("…"));
    m_fileButton->setToolTip(QStringLiteral("Vybrat soubor   (F2)"));
    // "&&" shows one "&" only on a label with a buddy.
    QLabel *andLabel = labelFor(QStringLiteral("&&"), m_textBEdit);

    // The grid has five columns: label, field, second label, second field, tool button. A field
    // that needs the full width spans columns 1 to 3, and the section lines span all five.
    grid->addWidget(labelFor(QStringLiteral("P&opis :"), m_descriptionEdit), 0, 0);
    grid->addWidget(m_descriptionEdit, 0, 1, 1, 3);
    grid->addWidget(m_stopCheck, 1, 1, 1, 3);
    grid->addWidget(sectionLine(sectionLabel(QStringLiteral("Podmínka "), frame), frame), 2, 0, 1, 5);
    grid->addWidget(m_skipUnreadCheck, 3, 1, 1, 3);
    grid->addWidget(m_numbersLabel, 4, 0);
    grid->addWidget(m_numbersEdit, 4, 1, 1, 3);
    grid->addWidget(m_pickerButton, 4, 4);
    grid->addWidget(labelFor(QStringLiteral("&Text SMS :"), m_textAEdit), 5, 0);
    grid->addWidget(m_textAEdit, 5, 1);
    grid->addWidget(andLabel, 5, 2);
    grid->addWidget(m_textBEdit, 5, 3);
    QLabel *actionLabel = sectionLabel(QStringLiteral("&Akce "), frame);
    // The buddy is set by hand because sectionLabel knows nothing of the field; Alt+A then goes to
    // the action list.
    actionLabel->setBuddy(m_actionCombo);
    grid->addWidget(sectionLine(actionLabel, frame), 6, 0, 1, 5);
    grid->addWidget(m_markReadCheck, 7, 1, 1, 3);
    grid->addWidget(m_actionCombo, 8, 0, 1, 2);
    grid->addWidget(m_targetLabel, 8, 2);
    grid->addWidget(m_targetEdit, 8, 3);
    grid->addWidget(m_fileButton, 8, 4);
    m_shellWarning = named(new QLabel(frame), "ShellWarning");
    m_shellWarning->setWordWrap(true);
    QPalette warningPalette = m_shellWarning->palette();
    warningPalette.setColor(QPalette::WindowText, Qt::darkRed);
    m_shellWarning->setPalette(warningPalette);
    // A hidden widget takes no room in the grid, so row 9 costs nothing until the warning is
    // shown. Showing it raises the height the frame needs, and the frame's fixed size policy takes
    // that from the rest of the window.
    m_shellWarning->hide();
    grid->addWidget(m_shellWarning, 9, 0, 1, 5);
    // Columns 1 and 3 share extra width equally, so the two text conditions in row 5 grow together
    // when the window is widened.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
        // then take Enter over from "OK". With this off, "OK" stays the default button.
        b->setAutoDefault(false);
        return b;
    };
    m_okButton = button(QStringLiteral("OK"), "Command2(1)");
    m_okButton->setDefault(true);
    m_cancelButton = button(QStringLiteral("Storno"), "Command2(0)");
    m_applyOnReadCheck = new QCheckBox(QStringLiteral("při &načítání"), this);
    m_applyOnReadCheck->setObjectName(QStringLiteral("Check1"));
    m_applyOnReadCheck->setToolTip(QStringLiteral("Aplikovat pravidla při načítání SMS"));
    m_exportButton = button(QStringLiteral("E&xport"), "Command4");
    m_exportButton->setToolTip(QStringLiteral("Export pravidel do reg. souboru"));
    m_writeButton = button(QStringLiteral("&Zapsat"), "Command1(0)");
    m_addButton = button(QStringLiteral("&Přidat"), "Command1(1)");
    m_deleteButton = button(QStringLiteral("S&mazat"), "Command1(2)");
    m_upButton = button(QStringLiteral("Na&horu"), "Command3(0)");
    m_downButton = button(QStringLiteral("&Dolů"), "Command3(1)");

    auto *topButtons = new QVBoxLayout;
    topButtons->addWidget(m_okButton);
    topButtons->addWidget(m_cancelButton);
    // Distances are given in twips, 1/1440 of an inch: at 96 dpi 120 twips make 8 pixels and 360
    // make 24.
    topButtons->addSpacing(TwipsToPixels(120));
    topButtons->addWidget(m_applyOnReadCheck);
    topButtons->addWidget(m_exportButton);
    topButtons->addStretch(1);
    auto *frameButtons = new QVBoxLayout;
    frameButtons->setContentsMargins(0, TwipsToPixels(120), 0, 0);
    frameButtons->addWidget(m_writeButton);
    frameButtons->addWidget(m_addButton);
    frameButtons->addWidget(m_deleteButton);
    frameButtons->addSpacing(TwipsToPixels(360));
    frameButtons->addWidget(m_upButton);
    frameButtons->addWidget(m_downButton);
    frameButtons->addStretch(1);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_ruleList, 0, 0);
    layout->addWidget(frame, 1, 0);
    layout->addLayout(topButtons, 0, 1);
    layout->addLayout(frameButtons, 1, 1);
    layout->setHorizontalSpacing(TwipsToPixels(135));
    layout->setVerticalSpacing(TwipsToPixels(120));
    // Row 0 and column 0 hold the rule list, so all extra height and width of the window goes
    // there and the button column keeps its natural width.
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);

    // The picker is put in no layout, so the grid neither places nor sizes it; that has to be done
    // when it is shown. Being created after the other children of the window, it lies above them.
    m_picker = new QListWidget(this);
    m_picker->setObjectName(QStringLiteral("List1"));
    // Entries sort themselves as they are added, so an entry's row does not tell the order in
    // which it was inserted.
    m_picker->setSortingEnabled(true);
    QFont pickerFont(QStringLiteral("Courier New"));
    // The hint makes Qt choose another fixed-width font where Courier New is not installed, so
    // text aligned in columns stays aligned.
    pickerFont.setStyleHint(QFont::Monospace);
    pickerFont.setPointSizeF(8.25);
    m_picker->setFont(pickerFont);
    m_picker->setToolTip(QStringLiteral("ESC - zpět"));
    m_picker->hide();
    connect(m_picker, &QListWidget::itemDoubleClicked, this, [this] { takePickerEntry(); });

    // Every field, the list, the check boxes and buttons hide the picker when clicked.
    for (QWidget *w : std::initializer_list<QWidget *>{this, frame, m_ruleList->viewport(), m_descriptionEdit,
                                                       m_numbersEdit, m_textAEdit, m_textBEdit, m_targetEdit,
                                                       m_actionCombo, m_applyOnReadCheck, m_skipUnreadCheck})
        w->installEventFilter(this);
    m_targetEdit->installEventFilter(this);

    // textChanged also fires when code sets the text, so filling the frame from a rule updates the
    // buttons just as typing does.
    connect(m_numbersEdit, &QLineEdit::textChanged, this, [this] { numbersChanged(); });
    for (QLineEdit *edit : {m_textAEdit, m_textBEdit, m_targetEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateRuleButtons(); });
    // activated comes from the user's choice only, even of the entry already current;
    // currentIndexChanged comes from any change, also by code. Choosing a different entry
    // therefore runs UpdateRuleButtons twice, and it must give the same result both times.
    connect(m_actionCombo, &QComboBox::activated, this, [this] { UpdateRuleButtons(); });
    connect(m_actionCombo, &QComboBox::currentIndexChanged, this, [this] { UpdateRuleButtons(); });
    // clicked is not emitted by setChecked, so code that sets this box has to call
    // UpdateRuleButtons itself if the buttons are to follow.
    connect(m_skipUnreadCheck, &QCheckBox::clicked, this, [this] { UpdateRuleButtons(); });
    connect(m_pickerButton, &QToolButton::clicked, this, [this] { showPicker(); });
    connect(m_fileButton, &QToolButton::clicked, this, [this] { chooseTarget(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_writeButton, &QPushButton::clicked, this, [this] { writeRule(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { addRule(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteRule(); });
    // The step is the change of the rule's position in the list: -1 moves it one row up, +1 one
    // row down.
    connect(m_upButton, &QPushButton::clicked, this, [this] { moveRule(-1); });
    connect(m_downButton, &QPushButton::clicked, this, [this] { moveRule(+1); });
}
