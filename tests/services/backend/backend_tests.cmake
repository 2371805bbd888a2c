# backend_tests: the back end's own binary. Every test gets a throw-away PostgreSQL cluster (started once for the
# run as a CTest fixture) through SANDLOW_PG_CONNINFO; the server tests find sandlow-backend beside it (build/apps).
file(GLOB_RECURSE backend_test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER backend_test_srcs EXCLUDE REGEX "/checker/")
add_executable(backend_tests ${backend_test_srcs} ${SANDLOW_PRIVATE_DATA_HOME})
target_link_libraries(backend_tests PRIVATE test_support services GTest::gtest_main)
add_dependencies(backend_tests sandlow-backend)
# In /tmp: the unprivileged server user must reach it, and a socket path must stay short.
string(MD5 pg_hash "${CMAKE_CURRENT_BINARY_DIR}")
string(SUBSTRING "${pg_hash}" 0 12 pg_hash)
set(pg_dir /tmp/sandlow-pg-${pg_hash})
add_test(NAME backend_pg_start COMMAND ${CMAKE_CURRENT_LIST_DIR}/pg_cluster.sh start ${pg_dir})
add_test(NAME backend_pg_stop COMMAND ${CMAKE_CURRENT_LIST_DIR}/pg_cluster.sh stop ${pg_dir})
set_tests_properties(backend_pg_start PROPERTIES FIXTURES_SETUP backend_pg)
set_tests_properties(backend_pg_stop PROPERTIES FIXTURES_CLEANUP backend_pg)
gtest_discover_tests(backend_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES FIXTURES_REQUIRED backend_pg
  ENVIRONMENT "SANDLOW_PG_CONNINFO=host=${pg_dir} user=sandlow dbname=postgres")
# The two-player run's outside probe: speaks the server's HTTP protocol as a forged client would.
add_executable(two_players_checker ${CMAKE_CURRENT_LIST_DIR}/checker/two_players_checker.cpp)
target_link_libraries(two_players_checker PRIVATE PkgConfig::HTTPLIB nlohmann_json::nlohmann_json)
