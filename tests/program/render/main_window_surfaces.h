// The main window's drawing surfaces, made by the real window procedure: a frameless
// window whose client area is exactly the picture's size, created (WM_CREATE makes the
// contexts, bitmap, pens, palette, brush and grids) and destroyed (WM_DESTROY releases
// them) around each test.
#pragma once

#include "platform/observe.h"
#include "render/render.h"
#include "render/view.h"
#include "shell/shell.h"
#include "shell/surfaces.h"
#include "sim/sim.h"

struct MainWindowSurfaces {
    gdi::Surface& client;

    explicit MainWindowSurfaces(int16_t width = 400, int16_t height = 500) : client(Create(width, height)) {}

    ~MainWindowSurfaces() {
        DestroyWindow(hWnd);
        hColorPen = hPal = 0;  // the next window starts as a fresh run would
    }

    // The off-screen picture (after a frame: the cleared background for the next one).
    const gdi::Surface& offscreen() const { return *gdi::SurfaceOf(hMemDC); }

    static void Mono() {
        bStereo = bColor = 0;
        SelectMonoPen();
    }
    static void Stereo() { bStereo = 1, bColor = 0; }
    static void Lighting() { bStereo = 0, bColor = 1; }

private:
    static gdi::Surface& Create(int16_t width, int16_t height) {
        static BOOL registered = Register();
        (void)registered;
        scrnWidth = width;
        scrnHeight = height;
        hWnd = CreateWindow(gszAppName, gszAppName, WS_POPUP, 0, 0, width, height, 0, 0, 1, nullptr);
        return user::Find(hWnd)->top->surface;
    }

    static BOOL Register() {
        WNDCLASS wc{};
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
        wc.lpfnWndProc = WNDPROC;
        wc.hInstance = 1;
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = gszAppName;
        return RegisterClass(&wc);
    }
};
