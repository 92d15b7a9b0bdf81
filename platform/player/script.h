// Scripted runs: a file of user actions, one per line, replayed through the same input
// path as a person's (desktop input events fed to the pump), with any backend.
//
//   # a comment; blank lines are ignored
//   menu Options/Original        clicks on the bar item, then on the popup item
//   frames 10                    lets the program find its queue empty 10 times
//   mouse down left 200 150      also: up, move X Y; main window client coordinates
//   key press alt+o              also: key down KEY, key up KEY
//   resize 500 400               the main window's new client size
//   screenshot main shot.png     the client area as last presented
//   close                        asks the main window to close
//
// The whole file is parsed before the run starts. After the last line the script asks
// the main window to close, so that the run ends.
#pragma once

#include "platform/observe.h"
#include "platform/win16.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// What a running step may do. Input it sends goes to the pump with the next poll.
class ScriptRun {
public:
    void send(platform::InputEvent e);
    // A mouse event at a point of a window's client area (a top-level window or a control).
    void mouse(HWND hwnd, platform::InputEvent::Type type, int x, int y, int button = 0, int wheel = 0, int pinch = 0);
    // A key event for the window with the keyboard focus (the main window when none has it);
    // `repeat` marks a key down as the keyboard's auto-repeat.
    void key(platform::InputEvent::Type type, uint16_t vk, bool repeat = false);
    HWND mainWindow() const;
    // How many times the program has found its queue empty so far.
    uint64_t idleFrames() const;
    // How many times the program has looked for input so far (the polls of this script).
    uint64_t polls = 0;
    // Ends the run at once with exit status 2, naming the script line; what ran is kept
    // (the recording finished, the journal written).
    [[noreturn]] void fail(const std::string& message) const;

    // Progress of the running step, reset to 0 when a step starts, for steps that take
    // several polls (a menu choice clicks the bar, then the popup once it is open).
    int stage = 0;
    uint64_t mark = 0;
    // The idle frames or polls a waiting step has still to wait for; the driver sets the
    // whole wait when the step comes up.
    uint64_t waitsLeft = 0;

    // Set by every line that gives input (even input that comes to nothing, such as a
    // pointer over the empty desktop): the next line then waits for the following poll.
    bool sent = false;

    // Set by the driver.
    std::vector<platform::InputEvent>* out = nullptr;
    std::string where;  // "FILE:LINE" of the running step
    uint16_t mods = 0;  // modifier keys the script holds down
};

// A step runs once per poll until it returns true.
using ScriptAction = std::function<bool(ScriptRun&)>;

struct ScriptStep {
    int line = 0;
    ScriptAction action;
    bool joins = false;  // "and COMMAND": its input goes with the line before's, in one poll
    std::string output;  // the file the step writes (a screenshot's), empty for most
    uint64_t waits = 0;  // the idle frames or polls the step waits for ("frames N", "polls N")
};

// How far a script has come: its lines done of all, and the idle frames and polls its
// lines still wait for of all they ask (for the page's estimate of a replay's time).
struct ScriptProgress {
    size_t done = 0, total = 0;
    uint64_t waitsLeft = 0, waits = 0;
};

struct Script {
    std::string path;
    std::vector<ScriptStep> steps;
    bool closeAtEnd = true;  // the page leaves the program to its user after the last line
    // A stranger's script (a shared address): its lines that save a picture (screenshot)
    // and the F12 it presses are left out, with one message that says so.
    bool untrusted = false;
    // Told after each poll that ran a line, now and then while one waits, and once after
    // the last (the page's progress while it replays).
    std::function<void(const ScriptProgress&)> progress;
};

// A command's parser gets the words after the command's name and the rest of the line
// after them (for file names); it returns the action, or nothing with `expected` saying
// what the line should have held.
struct ScriptArgs {
    std::vector<std::string> words;
    std::string line;  // the whole line after the command's name, trimmed
    // A command that writes a file names it here, so that a run whose outputs name the same
    // file twice is refused before it starts.
    std::string* output = nullptr;
    // A command that waits for idle frames or polls counts them here.
    uint64_t* waits = nullptr;
};
using ScriptParser = std::function<std::optional<ScriptAction>(const ScriptArgs& args, std::string& expected)>;

// Adds a command (or replaces one) for scripts parsed from now on.
void RegisterScriptCommand(const std::string& name, ScriptParser parser);
// Adds a window that `screenshot NAME FILE.png` can name; "main" is there from the start.
// `find` gives the window at the time of the screenshot, 0 when it is not open.
void RegisterScriptWindow(const std::string& name, std::function<HWND()> find);
// The window registered under a name (without regard to case), for commands of other modules.
std::optional<std::function<HWND()>> FindScriptWindow(const std::string& name);

// Scripts are read whole, up to this size; a journal holds no more.
inline constexpr size_t kMaxScriptBytes = size_t(16) << 20;

// Reads and parses a script; on a bad file or line returns nothing with error naming the
// file, the line number and what was expected. A directory, a device or a file larger
// than kMaxScriptBytes is refused.
std::optional<Script> LoadScript(const std::string& path, std::string& error);
std::optional<Script> ParseScript(const std::string& text, const std::string& path, std::string& error);
// "FILE:LINE" for messages about a line, the file's name escaped.
std::string ScriptPlace(const std::string& path, int line);

// Installs the script as the pump's input driver; it runs as the program polls for input.
void RunScript(Script script);
// The same driver, for a caller that installs it itself.
std::unique_ptr<user::InputDriver> ScriptInput(Script script);
// Ends the running script where it is (the page's Cancel): its other lines are left out
// from the next poll on, as if it had reached its end.
void EndScript();

// A script word in lower case, as commands, options and window names are matched.
std::string Lower(std::string s);

// The window a script names: one registered (main, help), a dialog by its template's name,
// or else any open top-level window by its caption; 0 when none is open.
HWND FindNamedWindow(const std::string& name);
// The name a script gives a window: "" for the main window, help, or its caption.
std::string NameOfWindow(HWND hwnd);

// Key names as scripts write them, and back: a name of the table, a letter or a digit, or
// any other virtual-key code in hexadecimal (0x2e).
std::optional<uint16_t> KeyNamed(const std::string& name);
std::string KeyName(uint16_t vk);

}  // namespace host
