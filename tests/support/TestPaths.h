#pragma once
// The tests' asset, data and screenshot folders of this checkout (CG_TEST_ASSETS, CG_TEST_DATA,
// CG_SCREENS_DIR), defined in one generated object so that no other test object holds an
// absolute path and every clone shares the compiled tests.
extern const char* const cg_test_assets_dir;
extern const char* const cg_test_data_dir;
extern const char* const cg_test_screens_dir;
