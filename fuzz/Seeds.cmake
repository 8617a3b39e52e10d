# The seed corpus, gathered from the fixture service's files each time the
# build is configured (the fuzzers add what they find to the same folders):
#   corpus/answer  every answer the service sends, as it sends it;
#   corpus/push    an order push for every answer that names an order, and
#                  a page push for every page the service serves.

set(fixtures ${PROJECT_SOURCE_DIR}/tests/service/fixtures)
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus)

file(GLOB_RECURSE answers CONFIGURE_DEPENDS RELATIVE ${fixtures} ${fixtures}/safe/*.json)
foreach(answer IN LISTS answers)
  string(REPLACE "/" "_" seed ${answer})
  configure_file(${fixtures}/${answer} ${corpus}/answer/${seed} COPYONLY)
  file(READ ${fixtures}/${answer} body)
  string(JSON order ERROR_VARIABLE notAnOrder GET ${body} data SafeOrderID)
  if(NOT notAnOrder)
    file(WRITE ${corpus}/push/order-${order}.json
         "{\"aps\":{\"alert\":\"您的订单有新进展\"},\"type\":\"2\",\"value\":\"${order}\"}\n")
  endif()
endforeach()

file(GLOB_RECURSE pages CONFIGURE_DEPENDS RELATIVE ${fixtures}/static ${fixtures}/static/*.html)
foreach(page IN LISTS pages)
  string(REPLACE "/" "_" seed ${page})
  file(WRITE ${corpus}/push/page-${seed}.json "{\"type\":3,\"value\":\"http://127.0.0.1:8080/${page}\"}\n")
endforeach()
