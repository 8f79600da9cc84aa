// vog-dat
