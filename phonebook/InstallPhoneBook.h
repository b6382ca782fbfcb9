#pragma once

class MainWindowHost;

// Registers the phone book's commands and menu items, its branch of "Delete", and fills
// the name-reference services of the main window.
void InstallPhoneBook(MainWindowHost &host);
