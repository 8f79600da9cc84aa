// app/access_keys
