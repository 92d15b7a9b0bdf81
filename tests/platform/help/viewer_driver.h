// Driving the help viewer as a person would: a main window that asks for help, and
// mouse, wheel and key input injected into the headless desktop.
#pragma once

#include "platform/help/help_viewer_state.h"
#include "platform/observe.h"

#include <filesystem>
#include <string>

// A shown 400 x 400 main window that counts the clicks it gets.
HWND MakeMainWindow();
int MainWindowClicks();

// Runs the message loop, as the program's does, until the queue is found empty.
void Pump();
// WinHelp for the index of a file, then the loop.
BOOL AskForHelp(HWND owner, const char* file);

HWND Viewer();
const help::Viewer& ViewerState();
std::string ViewerCaption();

// Input in the viewer's client coordinates.
void MoveTo(int x, int y);
void Press(int x, int y);
void Release(int x, int y);
void Click(int x, int y);
void ClickLink(const std::string& text);
void ClickButton(help::ViewerButton button);
void Wheel(int notches);
void Key(uint16_t vk, uint16_t mods = 0);
void ResizeViewer(int width, int height);
void CloseViewerByItsFrame();
// The desktop takes the keyboard away from the viewer (another program's window chosen).
void TakeTheKeyboardAway();

// The viewer's surface as the desktop was last shown it.
const gdi::Surface& PresentedViewer();
// The text of the shown topic: its paragraphs' runs, one paragraph a line.
std::string ShownText();

// A fresh directory made the current one while it lives, where tests put help files
// of their own; removed again with everything in it.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    const std::filesystem::path& path() const { return path_; }
    // Writes a file into the directory and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_, previous_;
};
