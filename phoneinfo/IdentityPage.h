#pragma once
// Page 0 of the phone-information window, "&Informace / Vlastní čísla": maker and model,
// firmware, IMEI, IMSI, SIM, SMS centre, operator, location area and cell with the cell's
// description, own numbers 1 to 5, battery and signal with their bars; the read, the
// own-number write, and the report printed or saved.

#include "InfoPage.h"
#include "PhoneInfoFields.h"

#include <array>

class PhoneInfoWindow;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class IdentityPage : public InfoPage
{
    Q_OBJECT
public:
    explicit IdentityPage(PhoneInfoWindow &window);

    QString caption() const override;
    void pageShown() override;
    void applyPhoneFamily(bool siemens) override;

    // "Načíst ú&daje": the read of the phone family.
    void readFromPhone();
    // The own-number write button, after its question.
    void writeOwnNumbers();
    // "&Tisknout" and "&Uložit do ...".
    void printReport();
    void saveReport();

    PhoneInfoFields fields() const;
    void setFields(const PhoneInfoFields &fields);
    // The 24 lines of the report as the page stands.
    QStringList reportLines() const;

private:
    QLineEdit *readOnlyBox(const QString &name);
    void setBars(int first, int count, bool fromSmallest, int lit);

    PhoneInfoWindow &m_window;
    QLineEdit *m_makerModel;
    QLineEdit *m_firmware;
    QLineEdit *m_imei;
    QLineEdit *m_imsi;
    QLineEdit *m_sim;
    QLineEdit *m_smsCentre;
    QLineEdit *m_operator;
    QLineEdit *m_areaCode;
    QLineEdit *m_cellId;
    QLineEdit *m_cellDescription;
    QLineEdit *m_battery;
    QLineEdit *m_signal;
    std::array<QLineEdit *, 5> m_ownNames{};
    std::array<QLineEdit *, 5> m_ownNumbers{};
    std::array<QFrame *, 10> m_bars{};
    std::array<int, 2> m_litBars{};
    std::array<bool, 5> m_ownTold{}; // the slots the phone told (see PhoneInfoFields)
    QLabel *m_operatorLabel;
    QLabel *m_simLabel;
    QLabel *m_cellLabel;
    QPushButton *m_read;
    QPushButton *m_print;
    QPushButton *m_save;
    QPushButton *m_write;
};
