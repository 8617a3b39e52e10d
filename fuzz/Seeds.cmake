# The seed corpus, gathered each time the build is configured (the fuzzers
# add what they find to the same folders): every target's folder holds the
# seeds kept for it in seeds/<name>, and
#   corpus/answer        every answer the service sends, after the byte that
#                        picks the endpoint it answers
#   corpus/push          an order push for every answer that names an order,
#                        and a page push for every page the service serves
#   corpus/callback_url  the call-back URLs the replays and the clients send
#   corpus/page_script   the page calls of the replays, and what pages declare
#   corpus/page          every page the service serves
#   corpus/tq_command    every link of the service's pages
#   corpus/session_store a store as the app writes it, with a session
#   corpus/settings      a settings file naming every setting
#   corpus/script_line   every replay file
#   corpus/image         the app's pictures and the service's photos
#   corpus/payment       every order the service shows or makes, on each
#                        screen that pays it, with its pay record
# (corpus/page_message and corpus/page_process hold their kept seeds alone).

set(fixtures ${PROJECT_SOURCE_DIR}/tests/service/fixtures)
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus)

file(GLOB_RECURSE kept CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/*)
foreach(seed IN LISTS kept)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/seeds/${seed} ${corpus}/${seed} COPYONLY)
endforeach()

# The endpoint list's order, and each endpoint's path: an answer's seed
# starts with a byte whose remainder by the number of endpoints is its
# endpoint's place in the list (a printable byte, for readable seeds).
file(READ ${PROJECT_SOURCE_DIR}/api/endpoints/AllEndpoints.h endpointList)
string(REGEX MATCHALL " E\\([A-Za-z]+\\)" listed "${endpointList}")
list(LENGTH listed endpointCount)
set(place 0)
foreach(entry IN LISTS listed)
  string(REGEX REPLACE " E\\(([A-Za-z]+)\\)" "\\1" class "${entry}")
  file(STRINGS ${PROJECT_SOURCE_DIR}/api/endpoints/${class}.h declaration REGEX "ZQ_ENDPOINT\\(${class},")
  string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" path "${declaration}")
  set(byte ${place})
  while(byte LESS 32)
    math(EXPR byte "${byte} + ${endpointCount}")
  endwhile()
  string(ASCII ${byte} "endpointByte_${path}")
  math(EXPR place "${place} + 1")
endforeach()

file(GLOB_RECURSE answers CONFIGURE_DEPENDS RELATIVE ${fixtures} ${fixtures}/safe/*.json)
foreach(answer IN LISTS answers)
  string(REPLACE "/" "_" seed ${answer})
  file(READ ${fixtures}/${answer} body)
  # "safe/order/show-order.safeorderid201612080007.json" answers "safe/order/show-order".
  string(REGEX REPLACE "\\.[^/]*$" "" path ${answer})
  if(DEFINED "endpointByte_${path}")
    file(WRITE ${corpus}/answer/${seed} "${endpointByte_${path}}${body}")
  endif()
  string(JSON order ERROR_VARIABLE notAnOrder GET ${body} data SafeOrderID)
  if(NOT notAnOrder)
    file(WRITE ${corpus}/push/order-${order}.json
         "{\"aps\":{\"alert\":\"您的订单有新进展\"},\"type\":\"2\",\"value\":\"${order}\"}\n")
  endif()
endforeach()

# Every order the service shows or makes, on each screen that pays it, with
# the service's pay record and a result of each payment client. An order's
# answer keeps only the fields a pay screen reads, so that a change of the
# fuzzer's falls on them more often.
file(READ ${fixtures}/safe/order/go.json payRecord)
string(REPLACE "{{baseURL}}" "http://127.0.0.1:8080/" payRecord "${payRecord}")
string(REPLACE "\n" "" payRecord "${payRecord}")
set(alipayResult "Zentivo://safepay/?%7B%22payment%22%3A%2200c0ffee%22%2C%22resultStatus%22%3A%229000%22%2C"
                 "%22result%22%3A%22success%3D%5C%22true%5C%22%22%2C%22memo%22%3A%22%22%7D")
string(CONCAT alipayResult ${alipayResult})
# payment_seed(<seed> <screen's byte> <answer> <field>...): the answer's
# data with those of the fields it has, as JSON.
function(payment_seed seed screen answer)
  set(fields "")
  foreach(field IN LISTS ARGN)
    string(JSON type ERROR_VARIABLE missing TYPE "${answer}" data ${field})
    if(missing)
      continue()
    endif()
    string(JSON value GET "${answer}" data ${field})
    string(REPLACE "\n" "" value "${value}")
    if(type STREQUAL "STRING")
      string(REPLACE "\\" "\\\\" value "${value}")
      string(REPLACE "\"" "\\\"" value "${value}")
      set(value "\"${value}\"")
    endif()
    if(NOT fields STREQUAL "")
      string(APPEND fields ",")
    endif()
    string(APPEND fields "\"${field}\":${value}")
  endforeach()
  file(WRITE ${corpus}/payment/${seed}
       "${screen}{\"flag\":1,\"msg\":\"\",\"data\":{${fields}}}\n${payRecord}\n${alipayResult}\nsuccess")
endfunction()
file(GLOB shownOrders CONFIGURE_DEPENDS ${fixtures}/safe/order/show-order*.json)
foreach(shown IN LISTS shownOrders)
  get_filename_component(name ${shown} NAME)
  string(REGEX REPLACE "\\.json$" "" name ${name})
  file(READ ${shown} answer)
  string(JSON insured ERROR_VARIABLE noInsured GET "${answer}" data InsurancerName)
  if(NOT noInsured)
    payment_seed(0-${name} 0 "${answer}" UnitePayID Price InsurancerName InsuranceCompany)
    payment_seed(1-${name} 1 "${answer}" UnitePayID Price InsurancerName InsuranceCompany)
  endif()
  string(JSON product ERROR_VARIABLE noProduct TYPE "${answer}" data OakProduct)
  if(product STREQUAL "OBJECT")
    payment_seed(2-${name} 2 "${answer}" UnitePayID OakPrice OakProduct)
  endif()
endforeach()
file(READ ${fixtures}/safe/order/creat-oak-shop-order.json answer)
payment_seed(3-creat-oak-shop-order 3 "${answer}" UnitePayID Price Title PropertyName)

file(GLOB_RECURSE pages CONFIGURE_DEPENDS RELATIVE ${fixtures}/static ${fixtures}/static/*.html)
set(links "")
foreach(page IN LISTS pages)
  string(REPLACE "/" "_" seed ${page})
  configure_file(${fixtures}/static/${page} ${corpus}/page/${seed} COPYONLY)
  file(WRITE ${corpus}/push/page-${seed}.json "{\"type\":3,\"value\":\"http://127.0.0.1:8080/${page}\"}\n")
  file(STRINGS ${fixtures}/static/${page} pageLines REGEX "href=\"[^\"]+\"")
  foreach(pageLine IN LISTS pageLines)
    string(REGEX MATCHALL "href=\"[^\"]+\"" hrefs "${pageLine}")
    list(APPEND links ${hrefs})
  endforeach()
  # The calls a page's buttons make of the app.
  file(STRINGS ${fixtures}/static/${page} pressed REGEX "onclick=\"[^\"]+\"")
  foreach(press IN LISTS pressed)
    string(MD5 name "${press}")
    string(REGEX REPLACE ".*onclick=\"([^\"]+)\".*" "\\1" call "${press}")
    file(WRITE ${corpus}/page_script/page-${name} "${call}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES links)
foreach(link IN LISTS links)
  string(REGEX REPLACE "^href=\"(.*)\"$" "\\1" address "${link}")
  string(MD5 name "${address}")
  file(WRITE ${corpus}/tq_command/${name} "${address}")
endforeach()

file(GLOB replays CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/app/*.zentivo)
foreach(replay IN LISTS replays)
  get_filename_component(name ${replay} NAME)
  configure_file(${replay} ${corpus}/script_line/${name} COPYONLY)
  file(STRINGS ${replay} calls REGEX "^page ")
  foreach(call IN LISTS calls)
    string(MD5 name "${call}")
    string(REGEX REPLACE "^page " "" call "${call}")
    file(WRITE ${corpus}/page_script/replay-${name} "${call}")
  endforeach()
  file(STRINGS ${replay} opened REGEX "^open ")
  foreach(open IN LISTS opened)
    string(MD5 name "${open}")
    string(REGEX REPLACE "^open ([^ ]+) ?(.*)$" "\\2\n\\1" seed "${open}")
    file(WRITE ${corpus}/callback_url/replay-${name} "${seed}")
  endforeach()
endforeach()
file(WRITE ${corpus}/callback_url/wechat "com.tencent.xin\nwx4f8a2c6e0b9d1357://platformId=wechat&ret=0")
file(WRITE ${corpus}/callback_url/weibo "com.sina.weibo\nwb3806152497://response?id=1&sdkversion=003013000")
file(WRITE ${corpus}/callback_url/browser "com.apple.mobilesafari\nzentivo://share?ret=0")
file(WRITE ${corpus}/callback_url/alipay
     "\nZentivo://safepay/?%7B%22memo%22%3A%7B%22resultStatus%22%3A%229000%22%2C%22result%22%3A%22%22%7D%7D")

file(WRITE ${corpus}/session_store/session
     "{\"userZQToken\":\"tok-demo-1\",\"userZQID\":\"1001\",\"MemberID\":\"1001\",\"userZQPhone\":\"13800138000\","
     "\"isAgent\":true,\"firstLaunch\":true,\"lastUpdate\":{\"$date\":1700000000.5},\"blob\":{\"$data\":\"AQID\"}}")
file(WRITE ${corpus}/settings/every-key
     "# every setting\nbase_url = http://127.0.0.1:8080/\nsignature_prefix = zq@tw\nhome = \nresources = resources\n"
     "request_timeout_ms = 15000\nwechat_app_id = wx4f8a2c6e0b9d1357\nweibo_app_key = 3806152497\nweibo_debug = 0\n"
     "qq_app_id = 1105512345\numeng_app_key = 5a1b2c3d\nbaidu_push_api_key = k\nreachability_host = 127.0.0.1\n"
     "alipay_partner = 2088000000000000\nalipay_seller = pay@example.cn\nalipay_notify_url = http://127.0.0.1:8080/n\n"
     "alipay_key_file = /nonexistent\nalipay_return_url = zentivo://safepay\nweb_host = http://127.0.0.1:8080/\n"
     "web_hosts = 127.0.0.1, example.cn\nsecond_web_host = http://m.example.cn/\nbank_page_hosts = 127.0.0.1\n"
     "main_web_host = http://www.example.cn/\nactivity_host = http://127.0.0.1:8080\n"
     "share_icon_url = http://127.0.0.1:8080/icon.png\napp_store_url = http://127.0.0.1:8080/app\n"
     "service_phone = 400-000-0000\n")

file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/images/*.png
     ${PROJECT_SOURCE_DIR}/resources/images/*.jpg ${fixtures}/static/*/*.png ${fixtures}/static/*/*/*/*.jpg
     ${PROJECT_SOURCE_DIR}/tests/app/*.png)
# Small pictures only: a large photo's every run would take seconds.
foreach(picture IN LISTS pictures)
  file(SIZE ${picture} bytes)
  if(bytes LESS 16384)
    get_filename_component(name ${picture} NAME)
    configure_file(${picture} ${corpus}/image/${name} COPYONLY)
  endif()
endforeach()
