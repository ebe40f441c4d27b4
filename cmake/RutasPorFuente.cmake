# Paths of this checkout and of this build (the sources a test reads, the
# programs it runs) reach only the source files that use them. Every other
# object then compiles the same in any clone, so a fresh clone in another
# folder takes it from the compiler cache instead of compiling it again.
#
#   vkt_rutas_por_fuente(<target> NOMBRE=valor ...)
#
# gives each .cpp of the target that names NOMBRE the definition
# NOMBRE=valor. A header must not use such a name: it reaches the path
# through a function of a source file (tests/comun/Fuentes.h). Each file
# read is a dependency of the configuration, so a source that starts or
# stops using a name is seen at the next build.
function(vkt_rutas_por_fuente objetivo)
  get_target_property(fuentes ${objetivo} SOURCES)
  get_target_property(carpeta ${objetivo} SOURCE_DIR)
  foreach(f IN LISTS fuentes)
    if(NOT f MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${f}")
      set(f "${carpeta}/${f}")
    endif()
    file(READ "${f}" texto)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${f}")
    get_property(hay SOURCE "${f}" PROPERTY COMPILE_DEFINITIONS)
    foreach(d IN LISTS ARGN)
      string(REGEX MATCH "^[A-Za-z_0-9]+" nombre "${d}")
      string(FIND "${texto}" "${nombre}" en)
      if(en GREATER -1 AND NOT "${d}" IN_LIST hay)
        set_property(SOURCE "${f}" APPEND PROPERTY COMPILE_DEFINITIONS "${d}")
      endif()
    endforeach()
  endforeach()
endfunction()
