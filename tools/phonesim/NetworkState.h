#pragma once
// The radio side of the simulated phone: the network it is registered in, the cell, the
// operator table it knows, the networks it sees around and how it lists its preferred slots.
// State-file lines (see README.md) fill it; InfoCommands.cpp answers from it.

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace phonesim {

struct SimNetwork
{
    QString code; // five digits
    QString longName;
    QString shortName;
};

struct SeenNetwork
{
    int status = 3; // 0 unknown, 1 available, 2 current, 3 forbidden
    QString code;
    QString longName;
};

struct NetworkState
{
    SimNetwork home{QStringLiteral("23001"), QStringLiteral("T-Mobile CZ"), QStringLiteral("TMO CZ")};
    // +COPN
    QList<SimNetwork> known = {
        {QStringLiteral("23001"), QStringLiteral("T-Mobile CZ"), QStringLiteral("TMO CZ")},
        {QStringLiteral("23002"), QStringLiteral("O2 - CZ"), QStringLiteral("O2 CZ")},
        {QStringLiteral("23003"), QStringLiteral("Vodafone CZ"), QStringLiteral("VF CZ")},
        {QStringLiteral("23201"), QStringLiteral("A1"), QStringLiteral("A1")},
        {QStringLiteral("26201"), QStringLiteral("Telekom.de"), QStringLiteral("TDG")},
        {QStringLiteral("23101"), QStringLiteral("Orange SK"), QStringLiteral("ORANGE")},
    };
    // AT+COPS=?
    QList<SeenNetwork> seen = {
        {2, QStringLiteral("23001"), QStringLiteral("T-Mobile CZ")},
        {3, QStringLiteral("23002"), QStringLiteral("O2 - CZ")},
        {3, QStringLiteral("23003"), QStringLiteral("Vodafone CZ")},
    };
    // +CREG in mode 2: location area and cell, four hexadecimal digits each.
    QString areaCode = QStringLiteral("0D4F");
    QString cellId = QStringLiteral("26A9");
    int registration = 1; // +CREG <stat>
    // Control line "cells": the cells the next queries of AT+CREG? move into, in order.
    QList<std::pair<QString, QString>> cellsToCome;
    // How long AT+COPS=? takes after its echo (a real phone scans for seconds).
    int scanDelayMs = 0;
    // AT^SPLR lists only the filled slots (a Siemens S55), or every slot of the range with
    // "" for an empty one.
    bool listEmptySlots = false;
    // "" keeps the phone's default.
    QString smsCentre;
    // The first "known" or "available" line of a state file replaces the defaults.
    bool knownFromFile = false;
    bool seenFromFile = false;
};

// Reads one state-file line of the keys above into the state. False when the key is not
// one of them; true for one of them, with *why set when the line is bad.
bool parseNetworkLine(const QString &key, const QStringList &words, NetworkState &state, QString *why);

} // namespace phonesim
