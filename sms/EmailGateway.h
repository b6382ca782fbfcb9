#pragma once
// The operators' SMS-to-e-mail gateways (settings section "EMail"): recognising a message
// that came from one, taking the sender's address out of it, and the "mailto:" address of
// an answer.

#include <QString>

struct EmailGateway
{
    QString mark;    // the text the gateway's messages begin with
    QString number;  // where an SMS for the gateway goes
    QString pattern; // the reply pattern; "adr" stands for the address
};

// Operator k = 1 (Eurotel), 2 (Paegas), 3 (Oskar) as stored, defaults for missing keys.
EmailGateway EmailGatewayOf(int k);
// Writes operator k's gateway number and pattern back into the section where either is
// missing or blank, each as EmailGatewayOf(k) gives it, so the user finds it there.
void StoreBlankEmailGateway(int k);
// Tail of a prepared reply that is selected for the user to overtype: 4, 14, 4.
int EmailGatewayTailLength(int k);

// The text begins with a gateway's mark (exactly, case included) and holds an "@".
bool IsEmailSMS(const QString &text);

struct EmailSMSReply
{
    int gateway = 0; // 0: the text matches no gateway
    QString address;
    QString number;
    QString pattern;
    int tailLength = 0;
};
// The address by the rule of the last gateway (of 1, 2, 3) whose mark begins the text. A
// mark that is stored blank gets its default written back.
EmailSMSReply EmailSMSReplyOf(const QString &text);
// The sender's address of a message from an e-mail gateway, "" for any other text (the
// SMS preview shows it beside the header).
QString EmailSMSSender(const QString &text);
// The reply prepared for the compose window: the pattern with every "adr" replaced.
QString EmailReplyText(const EmailSMSReply &reply);

// A plain e-mail address: one "@", a local part and a domain of letters, digits and
// ". _ % + -", no blanks, no "?" or "&" that could add fields to the address.
bool IsPlainEmailAddress(const QString &address);
// "mailto:<address>?Subject=RE:" built from its parts; "" when the address is not plain.
QString EmailReplyUrl(const QString &address);
