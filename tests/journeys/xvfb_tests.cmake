# Read by CTest when it starts (the tests folder's TEST_INCLUDE_FILES): lists
# the journeys of test_journeys and adds each one again as a test of its own,
# "xvfb.<suite>.<test>", run on an X server of its own (xvfb.sh), so the
# journeys under a real X server run side by side like the others.
# The journeys of the till and of the sales run once more on a till's
# screen, 1024 x 768, where the program shows its classic menu in place of
# the ribbon ("xvfb1024.<suite>.<test>"), with the print parameters of the
# quotation letter and the logo, and those of the sales windows on
# a laptop's 1280 x 800 too ("xvfb1280.<suite>.<test>"); the window area's
# measure and the listing bars' mouse clicks run on both.
# Each runs under a window manager (xvfb.sh starts one), as on a desktop.
# VKT_JOURNEYS_EXE, VKT_XVFB_GUION and the time limits VKT_XVFB_LIMITE (a
# journey) and VKT_XVFB_LIMITE_LISTA (the listing) are set by the including
# file. When the journeys cannot be listed, one case stands in for them and
# fails, saying why: the run never passes without them.
function(vkt_xvfb_fallido nombre motivo)
  add_test(${nombre} bash -c "printf '%s\\n' \"$1\" >&2; exit 1" xvfb "${motivo}")
  set_tests_properties(${nombre} PROPERTIES TIMEOUT 60 LABELS xvfb)
endfunction()
if(NOT EXISTS "${VKT_JOURNEYS_EXE}")
  vkt_xvfb_fallido(xvfb.NO_CONSTRUIDO "No existe el programa de los recorridos: ${VKT_JOURNEYS_EXE}")
  return()
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${VKT_JOURNEYS_EXE}" --gtest_list_tests
                OUTPUT_VARIABLE salida ERROR_VARIABLE errores RESULT_VARIABLE resultado
                TIMEOUT ${VKT_XVFB_LIMITE_LISTA})
if(NOT resultado EQUAL 0)
  string(REPLACE ";" "," errores "${errores}")
  vkt_xvfb_fallido(xvfb.LISTA_FALLIDA
    "La lista de los recorridos ha fallado al arrancar CTest (${resultado}): ${errores}")
  return()
endif()
# The suites run at 1024 x 768 as well.
set(vkt_xvfb_1024
  RecorridoTPVEmpresaNueva RecorridoFinalVenta RecorridoCierreCaja RecorridoTiqueLetras
  RecorridoClubImpresoras RecorridoVentanaSocios RecorridoCanjeVales
  RecorridoFactura RecorridoVentanasFactura RecorridoVentanasALaMedida
  RecorridoAlbaranadoRepetido RecorridoContadoCobrado RecorridoPresupuestoCarta ArnesPantalla
  RecorridoTPVTeclas RecorridoArticuloDeLaLista RecorridoClienteTPV Listados/RecorridoBotonesListados)
set(vkt_xvfb_1280
  RecorridoFactura RecorridoVentanasFactura RecorridoVentanasALaMedida
  RecorridoAlbaranadoRepetido RecorridoContadoCobrado ArnesPantalla Listados/RecorridoBotonesListados)
# A journey on an X server of its own; its screen is xvfb.sh's own (or the
# one VKT_XVFB_PANTALLA names when CTest runs) unless Pantalla is given.
function(vkt_xvfb_recorrido nombre pantalla filtro)
  set(entorno "QT_QPA_PLATFORM=xcb")
  if(pantalla)
    list(APPEND entorno "VKT_XVFB_PANTALLA=${pantalla}")
  endif()
  add_test("${nombre}" bash "${VKT_XVFB_GUION}" "${VKT_JOURNEYS_EXE}" "--gtest_filter=${filtro}")
  set_tests_properties("${nombre}" PROPERTIES
    ENVIRONMENT "${entorno}"
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
    TIMEOUT ${VKT_XVFB_LIMITE}
    COST 100
    LABELS xvfb)
endfunction()
string(REPLACE ";" "" salida "${salida}")
string(REPLACE "\n" ";" lineas "${salida}")
set(suite "")
foreach(linea IN LISTS lineas)
  if(linea MATCHES "^([^ ]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(suite AND linea MATCHES "^  ([^ ]+)")
    set(caso "${CMAKE_MATCH_1}")
    vkt_xvfb_recorrido("xvfb.${suite}.${caso}" "" "${suite}.${caso}")
    foreach(ancho 1024 1280)
      list(FIND vkt_xvfb_${ancho} "${suite}" en_lista)
      if(NOT en_lista EQUAL -1)
        if(ancho EQUAL 1024)
          set(pantalla 1024x768x24)
        else()
          set(pantalla 1280x800x24)
        endif()
        vkt_xvfb_recorrido("xvfb${ancho}.${suite}.${caso}" ${pantalla} "${suite}.${caso}")
        list(APPEND vkt_xvfb_${ancho}_vistas "${suite}")
      endif()
    endforeach()
  endif()
endforeach()
# A suite of the list that the journeys no longer hold fails, naming it: a
# renamed journey never leaves the till's screen untried unnoticed.
foreach(ancho 1024 1280)
  foreach(suite IN LISTS vkt_xvfb_${ancho})
    list(FIND vkt_xvfb_${ancho}_vistas "${suite}" vista)
    if(vista EQUAL -1)
      vkt_xvfb_fallido(xvfb${ancho}.${suite}.NO_EXISTE "Los recorridos no tienen la serie ${suite} que se prueba a ${ancho} de ancho")
    endif()
  endforeach()
endforeach()
