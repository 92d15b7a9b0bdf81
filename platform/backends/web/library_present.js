// The page's side of the program's waits (platform/backends/web/canvas.h): a quiet program
// sleeps until the visitor does something, not on a timer that keeps the page busy.
mergeInto(LibraryManager.library, {
  // Sleeps until input is pushed or the time is up; the program resumes inside
  // emscripten's guard, which takes its exit() quietly. A replay runs flat out: its idle
  // frames pass without a sleep (a still program's "frames N" would take N sleeps).
  zelph_page_idle__deps: ['$ZelphPage', '$callUserCallback', 'zelph_page_yield'],
  zelph_page_idle: function (milliseconds) {
    if (Module['flatOut'] && Asyncify.state === Asyncify.State.Normal) return ZelphPage.flatOutTurn();
    return Asyncify.handleSleep(function (wakeUp) {
      var timer = 0;
      var wake = function () {
        if (ZelphPage.wake !== wake) return;
        ZelphPage.wake = null;
        ZelphPage.asleep(false);
        clearTimeout(timer);
        callUserCallback(wakeUp);
      };
      ZelphPage.wake = wake;
      ZelphPage.asleep(!ZelphPage.events.length && !ZelphPage.pendingElsewhere());
      timer = setTimeout(wake, milliseconds);
    });
  },
});
