# Read by CTest when it starts (the tests folder's TEST_INCLUDE_FILES): lists
# the journeys of test_journeys and adds each one again as a test of its own,
# "xvfb.<suite>.<test>", run on an X server of its own (xvfb.sh), so the
# journeys under a real X server run side by side like the others.
# VKT_JOURNEYS_EXE and VKT_XVFB_GUION are set by the including file.
if(NOT EXISTS "${VKT_JOURNEYS_EXE}")
  add_test(xvfb.NO_CONSTRUIDO "${VKT_JOURNEYS_EXE}")
  return()
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${VKT_JOURNEYS_EXE}" --gtest_list_tests
                OUTPUT_VARIABLE salida RESULT_VARIABLE resultado TIMEOUT 300)
if(NOT resultado EQUAL 0)
  add_test(xvfb.LISTA_FALLIDA "${VKT_JOURNEYS_EXE}" --gtest_list_tests)
  return()
endif()
string(REPLACE ";" "" salida "${salida}")
string(REPLACE "\n" ";" lineas "${salida}")
set(suite "")
foreach(linea IN LISTS lineas)
  if(linea MATCHES "^([^ ]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(suite AND linea MATCHES "^  ([^ ]+)")
    set(nombre "xvfb.${suite}.${CMAKE_MATCH_1}")
    add_test("${nombre}" bash "${VKT_XVFB_GUION}" "${VKT_JOURNEYS_EXE}" "--gtest_filter=${suite}.${CMAKE_MATCH_1}")
    set_tests_properties("${nombre}" PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=xcb"
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
      LABELS xvfb)
  endif()
endforeach()
