# Debian's hardening flags, as dpkg-buildflags gives them to a package built with
# hardening=+all: a stack protector, format-string checks, _FORTIFY_SOURCE (which needs an
# optimised build, so not the debug one), a read-only relocation table bound at load, and a
# position-independent executable. tests/install/hardening_test.py reads them back from the
# program.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)

include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Every symbol is bound at load. Lazy binding saves all vector registers on the stack at a
# function's first call, and with them whatever a copy had just moved through them: that is
# how a credential's bytes showed up in a core dump after every buffer had been wiped.
add_link_options(-Wl,-z,relro,-z,now)
