// base/code_page
