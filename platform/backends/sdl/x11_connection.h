// The X connection under SDL's X11 driver. Xlib ends a process whose connection broke by
// calling exit(), whose destructors then call SDL on the dead display and hang; and by
// default a protocol error (a request on a window that another client destroyed) ends the
// process the same way. Here a broken connection goes to the backend's own handler, and
// protocol errors are ignored.
#pragma once

#include <SDL2/SDL.h>

#include <functional>

namespace platform::sdl {

// Installs the handlers, before SDL makes its first connection, so that a display lost
// while SDL starts is handled as one lost later. `lost` is called once when the
// connection is gone and must end the process; should it return, the process ends with
// status 2 at once, running nothing of SDL again.
void CatchX11Failures(std::function<void()> lost);

// Once SDL has started: true when it runs on X11; then puts the handlers back over the
// one SDL set as it started, and asks for the raw events that tell of destroyed windows.
bool WatchX11Connection();

// The X window of an SDL window, 0 when it has none.
unsigned long X11WindowOf(SDL_Window* window);

// Waits for the replies to every request sent, so that errors still on their way (for
// windows destroyed by another client) reach the handler before SDL puts Xlib's default
// one back as it stops. Called as SDL's video stops: the connection is forgotten.
void TakeX11Errors();

// For the raw event of a key pressed or released on the desktop, the X window it went to;
// 0 for any other event.
unsigned long X11KeyWindow(const SDL_Event& event);

// The X window that the event says was destroyed, 0 for any other event.
unsigned long DestroyedX11Window(const SDL_Event& event);

// For an SDL window whose X window another client destroyed: SDL withdraws a window it
// lets go and waits for the server's UnmapNotify, which never comes for a window that is
// gone. One such event is put in the queue, so that the wait ends at once.
void EndWaitForUnmapOfDestroyed(SDL_Window* window);

}  // namespace platform::sdl
