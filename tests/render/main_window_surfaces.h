// The drawing surfaces the main window makes when it is created, on a headless client
// surface: its own context, the off-screen bitmap, the pens, palette and brush, and the
// grids. Destroying it releases them in the main window's order.
#pragma once

#include "platform/gdi/device.h"
#include "render/render.h"
#include "shell/shell.h"
#include "sim/sim.h"

struct MainWindowSurfaces {
    gdi::Surface client;

    explicit MainWindowSurfaces(int16_t width = 400, int16_t height = 500) : client(width, height) {
        scrnWidth = width;
        scrnHeight = height;
        hDC = gdi::CreateWindowDC(&client, client.bounds(), client.bounds());  // GetDC(hWnd)
        hMemDC = CreateCompatibleDC(hDC);
        hBitmap = CreateCompatibleBitmap(hDC, scrnWidth, scrnHeight);
        hStockWhitePen = GetStockObject(WHITE_PEN);
        SelectObject(hMemDC, hBitmap);
        BitBlt(hMemDC, 0, 0, scrnWidth, scrnHeight, 0, 0, 0, BLACKNESS);
        SelectObject(hMemDC, hStockWhitePen);
        InitColor();
        Initialize();
        created = 1;
    }

    ~MainWindowSurfaces() {
        DeleteDC(hMemDC);
        DeleteObject(hBitmap);
        DeleteObject(hRedPen);
        DeleteObject(hBluePen);
        if (hColorPen) DeleteObject(hColorPen);
        DeleteObject(hPurpleBrush);
        DeleteObject(hPal);
        GlobalUnlock(hPosArray);
        GlobalFree(hPosArray);
        GlobalUnlock(hVelArray);
        GlobalFree(hVelArray);
        DeleteDC(hDC);
        hColorPen = hPal = 0;
        created = 0;
    }

    // The off-screen picture (after a frame: the cleared background for the next one).
    const gdi::Surface& offscreen() const { return *gdi::SurfaceOf(hMemDC); }

    static void Mono() {
        bStereo = bColor = 0;
        SelectMonoPen();
    }
    static void Stereo() { bStereo = 1, bColor = 0; }
    static void Lighting() { bStereo = 0, bColor = 1; }
};
