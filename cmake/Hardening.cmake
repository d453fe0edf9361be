# Hardening.cmake: Debian's default hardening for every program (stack protector, fortified calls,
# format checks, PIE, full RELRO with immediate binding), and no run path in the installed binaries.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
# The fortified calls need the optimiser; an unoptimised build would only warn that they are off.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Qt's project set-up gives installed binaries an $ORIGIN run path; the programs find Qt where Debian
# installs it, and a run path there would let a library beside the binary take its place.
set(CMAKE_SKIP_INSTALL_RPATH ON)
