# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening build flags for every program: fortified libc calls, stack protector,
# format checks, read-only relocations bound at start (relro, bindnow). Taken from
# dpkg-buildflags when it is there (its optimisation, debugging and path-mapping flags are left
# to the build type), else the same flags by hand. Fortification needs optimisation and does
# not go together with the sanitizers, so Debug and sanitizer builds go without it.
option(KQ_HARDENING "Build with Debian's hardening flags" ON)
if(KQ_HARDENING)
  find_program(KQ_DPKG_BUILDFLAGS dpkg-buildflags)
  set(kq_cpp "-D_FORTIFY_SOURCE=2")
  set(kq_cxx "-fstack-protector-strong;-Wformat;-Werror=format-security")
  set(kq_ld "-Wl,-z,relro;-Wl,-z,now")
  if(KQ_DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${KQ_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
      if(rc EQUAL 0)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-f(file|debug|macro)-prefix-map=.*|-Wdate-time)$")
        set(kq_${kind} ${flags})
      endif()
    endforeach()
    set(kq_cpp ${kq_CPPFLAGS})
    set(kq_cxx ${kq_CXXFLAGS})
    set(kq_ld ${kq_LDFLAGS})
  endif()
  list(FILTER kq_cpp EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  if(NOT KQ_SANITIZE)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  add_compile_options(${kq_cpp} ${kq_cxx})
  add_link_options(${kq_ld})
endif()
