// base/vog_error
