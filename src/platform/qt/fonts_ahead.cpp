// fonts_ahead.cpp: the host's font configuration and Qt's list of the host's fonts, read on a thread of their
// own.
#include "platform/qt/fonts_ahead.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef KVX_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace kvx::qt {

FontsAhead::FontsAhead()
    : reader_([this] {
#ifdef KVX_FONTCONFIG
        // Fontconfig reads its configuration and caches once for the process, whichever thread asks first:
        // this can be done before the application, while it connects to the display.
        FcInit();
#endif
        told_.wait();
        // Qt's font database is filled once for the process, from any thread; the first caption's text would
        // otherwise fill it.
        if (applicationMade_) (void)QFontDatabase::families();
      }) {
}

FontsAhead::~FontsAhead() {
  if (!toldYet_) told_.count_down();
  Wait();
}

void FontsAhead::ApplicationMade() {
  applicationMade_ = true;
  toldYet_ = true;
  told_.count_down();
}

void FontsAhead::Wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace kvx::qt
