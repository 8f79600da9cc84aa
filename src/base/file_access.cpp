// base/file_access
