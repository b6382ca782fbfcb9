/*
 * Connects the rules engine to the phone book, the SMS file appender and the program starter, and
 * runs it on single list rows. The engine is made once and shared, while the basket setting is
 * copied into it before each row.
 */
#include "SMSListRules.h"

#include "SMSFiles.h"
#include "common/ListTypes.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "phonebook/NameReferences.h"
#include "platform/Shell.h"
#include "settings/SettingsRecord.h"

std::shared_ptr<SMSRulesEngine> MakeSMSRulesEngine(MainWindowHost &host)
{
    SMSRulesEnvironment env;
    env.nameToNumber = NameToNumberOf(host);
    // The host is captured by reference, so the engine must not outlive it.
    env.appendRecord = [&host](const SMSRow &row, const QString &path) {
        // The record holds the number itself, never the name shown for it.
        const QString number = row.realNumber.isEmpty() ? row.number : row.realNumber;
        return AppendSMSRecord(host, row.status, row.dateTime, number, row.text, QString(), path,
                               row.position);
    };
    env.startProgram = platform::startProgram;
    return std::make_shared<SMSRulesEngine>(std::move(env));
}

SMSRulesResult ApplySMSRulesToItem(MainWindowHost &host, SMSRulesEngine &engine, QTreeWidgetItem *item,
                                   const SMSMessagePlace &place)
{
    // Copied on each call, so a basket setting changed during the session holds from the next
    // message on.
    engine.environment().basketOn = Configuration.SMSBasket;
    engine.environment().basketPath = Configuration.PathSMSBasket;
    // The engine works on a copy of the row; its changes reach the list only through writeRow.
    SMSRow row = smsRowOf(item);
    const SMSRulesResult result = engine.apply(row, place);
    if (result.markedRead) {
        writeRow(item, row);
        host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    }
    return result;
}
