// The compression level of the PDFs and workbooks the program writes.
//
// Qt's PDF writer and libxlsxwriter compress every stream at zlib's default
// level (6), and neither lets the level be chosen: it took a fifth of the time
// of 60 data sheets and a third of a workbook. At zlib's fastest level (1) the
// files come out about a quarter larger, which printers, viewers and Excel do
// not mind, and are written in far less time.
//
// Both libraries reach zlib through the dynamic linker, and a definition the
// program itself exports comes before the library's. This file is compiled into
// every program that links the reports (an interface source of norda_reports,
// exported by name) and defines zlib's two set-up calls: each hands the request
// on to zlib's own, at level 1 unless no compression at all was asked for.
// Other platforms link differently and keep the libraries' default.
#if defined(__linux__)

#include <dlfcn.h>
#include <zlib.h>

namespace {

using DeflateInit2 = int (*)(z_streamp, int, int, int, int, int, const char*, int);

DeflateInit2 zlibDeflateInit2() {
    static const auto real = reinterpret_cast<DeflateInit2>(dlsym(RTLD_NEXT, "deflateInit2_"));
    return real;
}

int fastest(int level) { return level == Z_NO_COMPRESSION ? level : Z_BEST_SPEED; }

} // namespace

extern "C" {

int deflateInit2_(z_streamp stream, int level, int method, int windowBits, int memLevel,
                  int strategy, const char* version, int streamSize) {
    const DeflateInit2 real = zlibDeflateInit2();
    if (!real)
        return Z_VERSION_ERROR;
    return real(stream, fastest(level), method, windowBits, memLevel, strategy, version,
                streamSize);
}

int deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version,
                         streamSize);
}

} // extern "C"

#endif
