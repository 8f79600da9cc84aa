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

// The seven windows, published for the program's start-up and its tests; the windows
// themselves reach each other only through what they are handed at creation.
extern TForm1* Form1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TAiD* AiD;

// When the six secondary windows are created: with the main window, or once the main window has
// been painted for the first time, so that the user sees it sooner. Its menu creates them at once
// when it opens one of them before that.
enum class SecondaryWindows { WithTheMainWindow, AfterTheFirstPaint };

// Creates the seven windows in their fixed order, all hidden; Form1 is the main window, each
// window that writes into the script or searches it gets the main window's editor handed to it,
// and the main window the windows its menu opens. A secondary window's global stays nullptr until
// it is created. The dialogs object must outlive the windows.
void CreateApplicationWindows(UserDialogs& dialogs,
                              SecondaryWindows when = SecondaryWindows::WithTheMainWindow);
// Destroys the windows in reverse order and clears the globals.
void DestroyApplicationWindows();

}  // namespace vog
