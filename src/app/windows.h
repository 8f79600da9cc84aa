// The seven windows of the program as global instances, created once at start-up.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vog {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TAiD;
class UserDialogs;

extern TForm1* Form1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TAiD* AiD;

// Creates the seven windows in their fixed order, all hidden; Form1 is the main window, and
// each window that writes into the script gets the main window's editor handed to it.
// The dialogs object must outlive the windows.
void CreateApplicationWindows(UserDialogs& dialogs);
// Destroys the windows in reverse order and clears the globals.
void DestroyApplicationWindows();

}  // namespace vog
