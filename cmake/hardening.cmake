# The hardening flags Debian builds its packages with, for every optimised build of the
# desktop programs: the stack protector, FORTIFY's checked libc calls, and relocations
# read-only and bound at start. On Linux they are asked of dpkg-buildflags where it is
# there (its hardening features all on; -g, -O2 and the mapping of paths are left to the
# build type), else the same flags are given here. mingw-w64 has the stack protector and
# FORTIFY (both in libssp, linked into the exe), and its linker makes the exe relocatable
# (ASLR) and NX by default. FORTIFY needs optimisation, so a Debug build is left as it is.
# The C sources take the C++ flags, which dpkg-buildflags gives alike for both.
option(ALIGNIX_HARDENING "Build with Debian's hardening flags" ON)
if(NOT ALIGNIX_HARDENING OR EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

set(alignix_hardening_cppflags -D_FORTIFY_SOURCE=2)
set(alignix_hardening_cxxflags -fstack-protector-strong -Wformat -Werror=format-security)
set(alignix_hardening_ldflags -fstack-protector-strong)
if(NOT WIN32)
    set(alignix_hardening_ldflags -Wl,-z,relro -Wl,-z,now)
    find_program(ALIGNIX_DPKG_BUILDFLAGS dpkg-buildflags)
    mark_as_advanced(ALIGNIX_DPKG_BUILDFLAGS)
    if(ALIGNIX_DPKG_BUILDFLAGS)
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env
                        "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
                        "DEB_${kind}_MAINT_STRIP=-g -O2" ${ALIGNIX_DPKG_BUILDFLAGS} --get ${kind}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
            endif()
            string(TOLOWER ${kind} name)
            separate_arguments(alignix_hardening_${name} UNIX_COMMAND "${flags}")
        endforeach()
    endif()
    # Newer dpkg-buildflags give these two as well (cf-protection on x86 alone); an
    # older one does not, so they are added here where the compiler has them.
    include(CheckCXXCompilerFlag)
    foreach(flag -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER ${flag} name)
        check_cxx_compiler_flag(${flag} ALIGNIX_HAS${name})
        if(ALIGNIX_HAS${name} AND NOT flag IN_LIST alignix_hardening_cxxflags)
            list(APPEND alignix_hardening_cxxflags ${flag})
        endif()
    endforeach()
endif()

set(alignix_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options("$<${alignix_optimised}:${alignix_hardening_cppflags}>"
                    "$<${alignix_optimised}:${alignix_hardening_cxxflags}>")
add_link_options("$<${alignix_optimised}:${alignix_hardening_ldflags}>")
string(REPLACE ";" " " shown
       "${alignix_hardening_cppflags};${alignix_hardening_cxxflags};${alignix_hardening_ldflags}")
message(STATUS "Hardening: ${shown}")
