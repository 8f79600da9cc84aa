// app/menu_tree
