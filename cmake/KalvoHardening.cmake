# Debian's hardening flags, as dpkg-buildflags gives them with DEB_BUILD_MAINT_OPTIONS=hardening=+all
# (plus the stack-clash and control-flow protection that newer dpkg adds to that set), on every
# target: the package's binaries are what the plant runs, and the suites test the same code as it
# ships. The package test checks the result in the binaries themselves (tests/package).
#   -fstack-protector-strong       a canary in every function with a local array or address taken
#   -fstack-clash-protection       a large stack frame touches each page, so it cannot jump the guard
#   -fcf-protection                indirect branch tracking and shadow-stack marks (CET)
#   -Wformat -Werror=format-security   a printf-style call with a non-literal format and no
#                                  arguments does not compile
#   -D_FORTIFY_SOURCE=2            glibc's checked string and stdio functions (the *_chk symbols)
#   -z relro -z now                relocations resolved at start and then made read-only
#   PIE                            executables load at a random address, as the plug-in does
option(KALVO_HARDENING "Build with Debian's hardening flags" ON)
set(KALVO_FORTIFIED 0)
if(NOT KALVO_HARDENING)
    return()
endif()

add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                    -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Every object is position independent already (CMAKE_POSITION_INDEPENDENT_CODE); this makes the
# executables' link say -pie as well rather than rely on the compiler's default.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)

# The checked functions need the optimiser to know the buffer sizes (glibc warns and checks nothing
# at -O0), and AddressSanitizer intercepts the same functions with checks of its own. So no
# _FORTIFY_SOURCE in a Debug build (the sanitizer run is one) nor with KALVO_SANITIZE.
# KALVO_FORTIFIED is that condition as a generator expression, for the package test too.
if(KALVO_SANITIZE)
    set(KALVO_FORTIFIED 0)
else()
    set(KALVO_FORTIFIED "$<CONFIG:RelWithDebInfo,Release,MinSizeRel>")
endif()
add_compile_definitions($<${KALVO_FORTIFIED}:_FORTIFY_SOURCE=2>)
