#include "InstallPhoneBook.h"

#include "NameReferences.h"

#include "mainwindow/MainWindowHost.h"

void InstallPhoneBook(MainWindowHost &host)
{
    InstallNameReferences(host);
}
