// The seven windows of the program as global instances, created once at start-up.
#pragma once

#include <QRect>

class QWidget;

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

// Creates the seven windows in their fixed order, all hidden; Form1 is the main window.
// The dialogs object must outlive the windows.
void CreateApplicationWindows(UserDialogs& dialogs);
// Destroys the windows in reverse order and clears the globals.
void DestroyApplicationWindows();

// Shows a secondary window without making it modal and brings it to the front; a window
// already shown is only brought to the front.
void ShowAndRaise(QWidget* window);

// Places a top-level window so that its outer rectangle, frame included, is `outer`. Until
// the window manager has told us the frame, the client area takes the whole rectangle; the
// first time the frame is known the client area shrinks to fit. Without a frame (offscreen,
// a bare X server) client and outer rectangle are the same.
void SetOuterGeometry(QWidget* window, const QRect& outer);

}  // namespace vog
